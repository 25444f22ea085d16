// How fast a reading gets going and how fast pieces are cut and assembled,
// with the lexicon and voice library generated into the application folder.

#include "speech/lexicon.h"
#include "speech/speech_engine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Plays every buffer at once and notes when sound first arrived.
class StopwatchOutput final : public platform::AudioOutput {
  public:
    struct Log {
        std::mutex mutex;
        std::condition_variable changed;
        Clock::time_point first_write;
        std::size_t writes = 0;
    };

    explicit StopwatchOutput(std::shared_ptr<Log> log) : log_(std::move(log)) {}

    bool open(const platform::WaveFormat&) override {
        std::lock_guard lock(log_->mutex);
        open_ = true;
        waiting_ = 0;
        return true;
    }
    bool write(const QByteArray&) override {
        std::lock_guard lock(log_->mutex);
        if (!open_)
            return false;
        if (log_->writes++ == 0)
            log_->first_write = Clock::now();
        ++waiting_;
        log_->changed.notify_all();
        return true;
    }
    bool wait_played() override {
        std::unique_lock lock(log_->mutex);
        log_->changed.wait(lock, [&] { return !open_ || waiting_ > 0; });
        if (!open_)
            return false;
        --waiting_;
        return true;
    }
    void set_paused(bool) override {}
    void close() override {
        std::lock_guard lock(log_->mutex);
        open_ = false;
        log_->changed.notify_all();
    }

  private:
    std::shared_ptr<Log> log_;
    bool open_ = false;
    int waiting_ = 0;
};

const std::u16string paragraph =
    u"中国是世界上历史最悠久的国家之一，有着光辉灿烂的文化。学习汉语的人越来越多，"
    u"他们希望了解中国的文化、历史和社会。我们每天早上七点起床，吃完早饭以后去学校上课。"
    u"老师说，学习语言最重要的是多听、多说、多练习。周末的时候，我常常和朋友一起去公园散步，"
    u"有时候也去图书馆看书。";

std::u16string thousand_characters() {
    std::u16string text;
    while (text.size() < 1000)
        text += paragraph;
    text.resize(1000);
    return text;
}

// A lesson of 200 sentences of the paragraph, one a line, or all on one.
std::u16string lesson(std::u16string_view line_break) {
    std::vector<std::u16string_view> sentences;
    for (std::u16string_view rest = paragraph; !rest.empty();) {
        const std::size_t end = std::min(rest.find(u'。'), rest.size() - 1) + 1;
        sentences.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    std::u16string text;
    for (std::size_t line = 0; line < 200; ++line)
        text.append(sentences[line % sentences.size()]).append(line_break);
    return text;
}

struct Fixture {
    Fixture() {
        QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
        engine = std::make_unique<vocalith::SpeechEngine>(
            [log = log] { return std::make_unique<StopwatchOutput>(log); });
    }
    std::shared_ptr<StopwatchOutput::Log> log = std::make_shared<StopwatchOutput::Log>();
    std::unique_ptr<vocalith::SpeechEngine> engine;
    const std::u16string text = thousand_characters();
};

Fixture& fixture() {
    static Fixture shared;
    return shared;
}

// What the library's first call waits for: the engine made, with its files
// still being read on a thread of its own (`ready` 0); and what the whole
// start costs, until a first reading can start (`ready` 1).
void BM_StartUp(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        auto engine = std::make_unique<vocalith::SpeechEngine>(platform::make_silent_audio_output);
        if (state.range(0) == 1)
            engine->speak(u"", vocalith::ReadingMode::text, false);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)
    ->ArgName("ready")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SpeakTextToFirstSample(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.log->writes = 0;
        const auto start = Clock::now();
        f.engine->speak(f.text, vocalith::ReadingMode::text, false);
        std::lock_guard lock(f.log->mutex);
        state.SetIterationTime(std::chrono::duration<double>(f.log->first_write - start).count());
    }
    f.engine->stop();
}
BENCHMARK(BM_SpeakTextToFirstSample)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Reads the whole text and returns the number of pieces; with `expected`
// 0 the end is taken to be when no refill has written for a while.
std::size_t read_through(Fixture& f, std::u16string_view text, std::size_t expected) {
    {
        std::lock_guard lock(f.log->mutex);
        f.log->writes = 0;
    }
    f.engine->speak(text, vocalith::ReadingMode::text, false);
    std::unique_lock lock(f.log->mutex);
    if (expected > 0) {
        f.log->changed.wait(lock, [&] { return f.log->writes >= expected; });
    } else {
        while (f.log->changed.wait_for(lock, std::chrono::milliseconds(200)) !=
               std::cv_status::timeout) {
        }
    }
    const std::size_t pieces = f.log->writes;
    lock.unlock();
    f.engine->stop();
    return pieces;
}

// The whole text read through by the refills of an output that never waits.
void BM_PiecesPerSecond(benchmark::State& state) {
    Fixture& f = fixture();
    const std::size_t expected = read_through(f, f.text, 0);
    std::size_t pieces = 0;
    for (auto _ : state)
        pieces += read_through(f, f.text, expected);
    state.counters["pieces"] = static_cast<double>(expected);
    state.counters["pieces/s"] =
        benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kIsRate);
}
// The work runs on the playback thread, so the rate is by the clock.
BENCHMARK(BM_PiecesPerSecond)->UseRealTime()->Unit(benchmark::kMillisecond);

// A lesson read through, its sentences on lines of their own or on one: line
// breaks are looked up like any other characters and must cost no more.
void BM_ReadLesson(benchmark::State& state, std::u16string_view line_break) {
    Fixture& f = fixture();
    const std::u16string text = lesson(line_break);
    const std::size_t expected = read_through(f, text, 0);
    for (auto _ : state)
        read_through(f, text, expected);
    state.counters["pieces"] = static_cast<double>(expected);
}
BENCHMARK_CAPTURE(BM_ReadLesson, one_line, u"")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLesson, lines, u"\r\n")->UseRealTime()->Unit(benchmark::kMillisecond);

// The same lesson written as a wave file, all on the caller's thread.
void BM_ExportLesson(benchmark::State& state, std::u16string_view line_break) {
    Fixture& f = fixture();
    const std::u16string text = lesson(line_break);
    const QTemporaryDir folder;
    const std::u16string path = (folder.path() + QStringLiteral("/lesson.wav")).toStdU16String();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.engine->convert_text_to_wav(path, text));
    state.counters["bytes"] =
        static_cast<double>(QFileInfo(QString::fromStdU16String(path)).size());
}
BENCHMARK_CAPTURE(BM_ExportLesson, one_line, u"")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportLesson, lines, u"\r\n")->Unit(benchmark::kMillisecond);

// What each lookup would cost as a search through the whole lexicon text,
// for a candidate it does not list, against the index the table keeps.
void BM_LookupMissBySearch(benchmark::State& state) {
    fixture();
    QFile file(QString::fromUtf16(vocalith::lexicon_file));
    file.open(QIODevice::ReadOnly);
    const std::u16string text = vocalith::EntryTable::text_from_bytes(file.readAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(vocalith::find_text(text, u"\r\n学习中文\t"));
}
BENCHMARK(BM_LookupMissBySearch)->Unit(benchmark::kMicrosecond);

void BM_LookupMissByIndex(benchmark::State& state) {
    fixture();
    const auto lexicon = vocalith::load_lexicon(QString::fromUtf16(vocalith::lexicon_file));
    for (auto _ : state)
        benchmark::DoNotOptimize(lexicon->lookup(u"学习中文"));
}
BENCHMARK(BM_LookupMissByIndex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

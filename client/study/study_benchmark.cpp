// What a learner waits for and what the study window costs: how long the
// window's thread is blocked while the first study window of a run opens
// (which starts the speech engine) and a later one, next to a plain read of
// the speech engine's files; opening a sample lesson until its page has
// loaded, next to loading the same page in a bare web view, each repeated;
// and the share of a core the window takes at rest
// with the lesson open. Each figure also gives the program's own processor
// time, so that a wait on a busy machine shows as such. Run under Xvfb with
// QT_QPA_PLATFORM=xcb to count the drawing on screen as well; offscreen
// otherwise.

#include "client/app/globals.h"
#include "client/sidepanel/control_studyflash.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/control_studyweb.h"
#include "client/study/w_study.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/web_benchmark.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/movie_player.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

const QString lesson_id = QStringLiteral("100101");

// A copy of the built application folder, as a learner has it (skin, help
// movies, settings), holding the sample lesson for the learner; the other
// users and the packs stay out.
class SampleLesson {
  public:
    SampleLesson() {
        g_currentdir = dir_.path() + u'/';
        g_currentuser.mid = QStringLiteral("demo");
        const QString from = QStringLiteral(MORIVANTA_APP_DIR "/");
        const QString lesson = QStringLiteral("users/demo/") + lesson_id + u'/';
        folder_ = g_currentdir + lesson;
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next().mid(from.size());
            if (file.startsWith(QStringLiteral("packs/")) ||
                (file.startsWith(QStringLiteral("users/")) && !file.startsWith(lesson)))
                continue;
            QDir().mkpath(QFileInfo(g_currentdir + file).path());
            QFile::copy(from + file, g_currentdir + file);
        }
    }
    QString page() const { return folder_ + QStringLiteral("/main.html"); }

  private:
    QTemporaryDir dir_;
    QString folder_;
};

// Processor seconds of this process, every thread, so far.
double processor_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time of the timed part, per iteration.
void report_processor_time(benchmark::State& state, double seconds) {
    state.counters["cpu_ms"] =
        benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
}

// Where the time of an opening went, in milliseconds: making the window,
// setting its lesson (which starts the page's load), and the page's load.
struct OpeningPhases {
    double window = 0;
    double lesson = 0;
    double page = 0;
};

w_study* open_lesson(benchmark::State& state, OpeningPhases* phases = nullptr) {
    QElapsedTimer clock;
    clock.start();
    w_study* study = window_open<w_study>();
    const double made = clock.nsecsElapsed() / 1e6;
    study->setcurrentlesson(lesson_id, QStringLiteral("Lesson 1"));
    const double set = clock.nsecsElapsed() / 1e6;
    if (!testing_support::wait_for([&] { return study->uo_web->ole_web->page_loaded(); }, 30000))
        state.SkipWithError("the lesson page did not load");
    if (phases) {
        phases->window += made;
        phases->lesson += set - made;
        phases->page += clock.nsecsElapsed() / 1e6 - set;
    }
    return study;
}

void close_study(benchmark::State& state, w_study* study) {
    study->close();
    if (!testing_support::wait_for([] { return global_window<w_study>() == nullptr; }))
        state.SkipWithError("the study window did not close");
}

// The longest time the window's thread went without running its event loop,
// in milliseconds, while `work` ran and its page loaded.
double longest_block(const std::function<void()>& work) {
    QElapsedTimer since_tick;
    double longest = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longest = std::max(longest, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    heartbeat.start(5);
    since_tick.start();
    work();
    testing_support::wait(500); // what the opening posted for later
    return std::max(longest, since_tick.nsecsElapsed() / 1e6);
}

// What reading the speech engine's files costs without making anything of
// them: the lexicon and the voice libraries, whole, in milliseconds.
double plain_read_of_speech_files() {
    QElapsedTimer clock;
    clock.start();
    const QStringList files =
        QDir(g_currentdir).entryList({QStringLiteral("zylib.txt"), QStringLiteral("*.xssl")});
    for (const QString& name : files) {
        QFile file(g_currentdir + name);
        if (file.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(file.readAll());
    }
    return clock.nsecsElapsed() / 1e6;
}

// The first study window of the run, which starts the speech engine through
// its tools bar, and a second one; the longest block of the window's thread
// in each, beside a plain read of the engine's files. First in the file, so
// that it opens the run's first study window.
void TheFirstStudyWindowOfARun(benchmark::State& state) {
    SampleLesson lesson;
    // The speech engine reads its files from the current folder, the
    // application folder.
    QDir::setCurrent(g_currentdir);
    for (auto _ : state) {
        w_study* study = nullptr;
        state.counters["first_block_ms"] = longest_block([&] { study = open_lesson(state); });
        close_study(state, study);
        state.counters["later_block_ms"] = longest_block([&] { study = open_lesson(state); });
        close_study(state, study);
        state.counters["plain_read_ms"] = plain_read_of_speech_files();
    }
}
BENCHMARK(TheFirstStudyWindowOfARun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void OpenTheLessonInTheStudyWindow(benchmark::State& state) {
    SampleLesson lesson;
    double processor = 0;
    OpeningPhases phases;
    for (auto _ : state) {
        const double start = processor_seconds();
        w_study* study = open_lesson(state, &phases);
        processor += processor_seconds() - start;
        state.PauseTiming();
        close_study(state, study);
        state.ResumeTiming();
    }
    report_processor_time(state, processor);
    const auto average = [](double ms) {
        return benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    };
    state.counters["window_ms"] = average(phases.window);
    state.counters["lesson_ms"] = average(phases.lesson);
    state.counters["page_ms"] = average(phases.page);
}
BENCHMARK(OpenTheLessonInTheStudyWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

// The share of one core the study window takes over ten seconds with the
// lesson open and nothing done, after it has settled: with the side panel's
// start movie playing (0), and stopped (1).
void TheStudyWindowAtRest(benchmark::State& state) {
    SampleLesson lesson;
    for (auto _ : state) {
        state.PauseTiming();
        w_study* study = open_lesson(state);
        if (state.range(0) == 1)
            study->uo_left->uo_flash->ole_1->stop();
        testing_support::wait(2000);
        state.ResumeTiming();
        const double start = processor_seconds();
        testing_support::wait(10000);
        state.counters["core_percent"] = (processor_seconds() - start) / 10 * 100;
        state.PauseTiming();
        close_study(state, study);
        state.ResumeTiming();
    }
}
BENCHMARK(TheStudyWindowAtRest)
    ->ArgName("movie_stopped")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void LoadThePageInABareView(benchmark::State& state) {
    SampleLesson lesson;
    double processor = 0;
    for (auto _ : state) {
        const double start = processor_seconds();
        auto* view = new QWebEngineView;
        view->resize(1600, 1000);
        view->show();
        bool loaded = false;
        QObject::connect(view, &QWebEngineView::loadFinished, [&] { loaded = true; });
        view->setUrl(QUrl::fromLocalFile(lesson.page()));
        if (!testing_support::wait_for([&] { return loaded; }, 30000))
            state.SkipWithError("the page did not load");
        processor += processor_seconds() - start;
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
    report_processor_time(state, processor);
}
BENCHMARK(LoadThePageInABareView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

// The web engine starts with its first page; neither measure pays for that.
void start_the_web_engine() {
    QWebEngineView view;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&] { loaded = true; });
    view.setUrl(QUrl(QStringLiteral("about:blank")));
    if (!testing_support::wait_for([&] { return loaded; }, 30000))
        qWarning("the web engine did not start");
}

} // namespace

int main(int argc, char** argv) {
    return testing_support::run_web_benchmarks(argc, argv, start_the_web_engine);
}

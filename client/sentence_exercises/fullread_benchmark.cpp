// How closely the full-read page follows the sound: over a lesson of sixty
// sentences read in one run, the lag from each sentence's sound starting
// (the wave control's ReadStart) until the page shows that sentence marked,
// through the real window and template in a page view. The wave control
// plays into a fake speaker, which lets each sound end at once after it is
// measured. Each figure is a round trip of a query the page answers after
// the mark's call has run: an upper bound of the lag. Median and worst in
// milliseconds. Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "client/app/globals.h"
#include "client/exercise_page/voice_recording.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/web_benchmark.h"
#include "platform/web/web_browser.h"
#include "wavectl/testing/pcm_samples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int sentences = 60;

// A scratch application folder with the templates and a lesson of sixty
// sentences of two seconds each.
class Lesson {
  public:
    Lesson() {
        g_currentdir = dir_.path() + u'/';
        g_currentuser.mid = QStringLiteral("demo");
        for (const char* part : {"allread/index.html", "page_data.js", "sentences/sentences.js",
                                 "sentences/sentences.css"}) {
            const QString to = g_currentdir + QStringLiteral("Resource/xmlparse/") + part;
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(QStringLiteral(MORIVANTA_RESOURCES_DIR "/Resource/xmlparse/") + part, to);
        }
        QDir().mkpath(folder() + QStringLiteral("jresourcefile"));
        QFile list(folder() + QStringLiteral("jresourcefile/sentsfile.txt"));
        list.open(QIODevice::WriteOnly);
        for (int row = 1; row <= sentences; ++row) {
            list.write(QStringLiteral("我们明天早上八点见面\ts%1.wav\t\two3 men5\tSee you\n")
                           .arg(row)
                           .toUtf8());
            sonarik_testing::write_silence(folder() + QStringLiteral("s%1.wav").arg(row), 2);
        }
    }
    QString folder() const { return g_currentdir + QStringLiteral("lesson/"); }

  private:
    QTemporaryDir dir_;
};

bool marked(platform::LessonPageView& view, int row) {
    std::optional<bool> answer;
    view.query_page(
        QStringLiteral("(function (line) { return !!line && line.classList.contains('reading'); })"
                       "(document.querySelectorAll('.line')[%1])")
            .arg(row - 1),
        [&](const platform::PageAnswer& given) { answer = given.value.toBool(); });
    if (!testing_support::wait_for([&] { return answer.has_value(); }, 30000))
        qWarning("the page did not answer");
    return answer.value_or(false);
}

void SentenceStartReachesThePage(benchmark::State& state) {
    Lesson lesson;
    testing_support::FakeSpeaker speaker;
    testing_support::FakeMicrophone microphone;
    const SonarikDevices previous =
        set_exercise_wave_devices({speaker.factory(), microphone.factory()});
    wf_fullread* window = window_open<wf_fullread>();
    window->resize(900, 600);
    window->show();
    window->setlessondir(lesson.folder());
    if (!testing_support::wait_for([&] { return window->ole_2->page_loaded(); }, 30000))
        qWarning("the page did not load");
    std::vector<double> lags;
    QElapsedTimer started;
    int playing = 0;
    QObject::connect(window->ole_1, &Sonarik::ReadStart, [&] {
        started.start();
        playing = window->m_playrow;
    });
    int stops = 0;
    QObject::connect(window->ole_1, &Sonarik::ReadStop, [&] { ++stops; });
    window->r_replay();
    for (auto _ : state) {
        if (!testing_support::wait_for([&] { return playing == stops + 1; }, 30000))
            qWarning("the sentence did not start");
        for (int tries = 0; tries < 100 && !marked(*window->ole_2, playing); ++tries) {
        }
        const double lag = started.nsecsElapsed() / 1e6;
        state.SetIterationTime(lag / 1000);
        lags.push_back(lag);
        const int stopped = stops;
        if (!testing_support::wait_for([&] {
                speaker.play_next();
                return stops > stopped;
            }))
            qWarning("the sentence did not end");
    }
    window->close();
    set_exercise_wave_devices(previous);
    testing_support::report_lags(state, lags);
}
BENCHMARK(SentenceStartReachesThePage)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(sentences);

} // namespace

int main(int argc, char** argv) {
    return testing_support::run_web_benchmarks(argc, argv);
}

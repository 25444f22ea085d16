// How long the study window takes to open a sample lesson until its page has
// loaded, next to loading the same page in a bare web view.

#include "client/app/globals.h"
#include "client/study/control_studyweb.h"
#include "client/study/w_study.h"
#include "platform/lesson_page_view.h"
#include "platform/web_browser.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <benchmark/benchmark.h>

namespace {

const QString lesson_id = QStringLiteral("100101");

// An application folder holding a copy of the sample lesson for the learner.
class SampleLesson {
  public:
    SampleLesson() {
        g_currentdir = dir_.path() + u'/';
        g_currentuser.mid = QStringLiteral("demo");
        const QString from = QStringLiteral(MORIVANTA_APP_DIR "/users/demo/") + lesson_id;
        folder_ = g_currentdir + QStringLiteral("users/demo/") + lesson_id;
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString to = folder_ + file.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
    }
    QString page() const { return folder_ + QStringLiteral("/main.html"); }

  private:
    QTemporaryDir dir_;
    QString folder_;
};

void OpenTheLessonInTheStudyWindow(benchmark::State& state) {
    SampleLesson lesson;
    for (auto _ : state) {
        w_study* study = window_open<w_study>();
        study->setcurrentlesson(lesson_id, QStringLiteral("Lesson 1"));
        if (!QTest::qWaitFor([&] { return study->uo_web->ole_web->page_loaded(); }, 30000))
            state.SkipWithError("the lesson page did not load");
        state.PauseTiming();
        study->close();
        if (!QTest::qWaitFor([] { return global_window<w_study>() == nullptr; }))
            state.SkipWithError("the study window did not close");
        state.ResumeTiming();
    }
}
BENCHMARK(OpenTheLessonInTheStudyWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadThePageInABareView(benchmark::State& state) {
    SampleLesson lesson;
    for (auto _ : state) {
        auto* view = new QWebEngineView;
        view->resize(1600, 1000);
        view->show();
        bool loaded = false;
        QObject::connect(view, &QWebEngineView::loadFinished, [&] { loaded = true; });
        view->setUrl(QUrl::fromLocalFile(lesson.page()));
        if (!QTest::qWaitFor([&] { return loaded; }, 30000))
            state.SkipWithError("the page did not load");
        state.PauseTiming();
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(LoadThePageInABareView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The web engine starts with its first page; neither measure pays for that.
void start_the_web_engine() {
    QWebEngineView view;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&] { loaded = true; });
    view.setUrl(QUrl(QStringLiteral("about:blank")));
    if (!QTest::qWaitFor([&] { return loaded; }, 30000))
        qWarning("the web engine did not start");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepare_web_engine();
    QApplication application(argc, argv);
    start_the_web_engine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

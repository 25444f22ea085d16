// How closely the follow-read page follows the sound: the lag from the call
// that starts a sentence's reading mark (made as its sound starts) until the
// page shows it, and from each tick of the mark until the page shows the
// new position, through the real template in a page view. Each call is
// followed by a query of the page, which the page answers after the call has
// run, so each figure is a round trip: an upper bound of the lag. Median and
// worst are given in milliseconds. Offscreen unless QT_QPA_PLATFORM says
// otherwise.

#include "client/app/globals.h"
#include "client/sentence_exercises/reading_highlighter.h"
#include "client/sentence_exercises/sentence_page.h"
#include "client/sentence_exercises/sentence_page_data.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/web_benchmark.h"
#include "platform/web/lesson_page_view.h"
#include "platform/web/web_browser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int sentences = 40;
const QString sentence = QStringLiteral("我们明天早上八点在学校门口见面，好吗？");

// The template and page data of forty sentences in a scratch application
// folder, shown in a page view.
class SentencePage {
  public:
    SentencePage() {
        g_currentdir = dir_.path() + u'/';
        g_currentuser.mid = QStringLiteral("demo");
        for (const char* part : {"followread/index.html", "page_data.js", "sentences/sentences.js",
                                 "sentences/sentences.css"}) {
            const QString to = g_currentdir + QStringLiteral("Resource/xmlparse/") + part;
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(QStringLiteral(MORIVANTA_RESOURCES_DIR "/Resource/xmlparse/") + part, to);
        }
        std::vector<page_sentence> page(sentences, {sentence, "See you tomorrow", "wo3 men5", ""});
        const QString data = g_currentdir + QStringLiteral("users/demo/temp/fread.xml");
        QDir().mkpath(QFileInfo(data).path());
        write_sentence_page(data, page);
        view_.resize(900, 600);
        view_.show();
        show_sentence_page(view_, g_currentdir + QStringLiteral("lesson/"),
                           g_currentdir + QStringLiteral("Resource/xmlparse/followread/index.html"),
                           data);
        if (!testing_support::wait_for(
                [&] { return count("document.querySelectorAll('.line').length") == sentences; },
                30000))
            qWarning("the sentence page did not show its sentences");
    }

    platform::LessonPageView& view() { return view_; }

    // Runs the call and waits for the page to answer the check after it;
    // the milliseconds that took.
    double round_trip(const QString& call, const QString& check) {
        QElapsedTimer clock;
        clock.start();
        view_.run_page_script(call);
        count(check);
        return clock.nsecsElapsed() / 1e6;
    }

    int count(const QString& script) {
        std::optional<int> answer;
        view_.query_page(script,
                         [&](const platform::PageAnswer& given) { answer = given.value.toInt(); });
        if (!testing_support::wait_for([&] { return answer.has_value(); }, 30000))
            qWarning("the page did not answer");
        return answer.value_or(-1);
    }

  private:
    QTemporaryDir dir_;
    platform::LessonPageView view_;
};

void SentenceStartReachesThePage(benchmark::State& state) {
    SentencePage page;
    std::vector<double> lags;
    int row = 0;
    for (auto _ : state) {
        row = row % sentences + 1;
        const double lag = page.round_trip(
            stens_reset(row == 1 ? sentences : row - 1) + stens_action(row),
            QStringLiteral("document.querySelectorAll('.line')[%1].classList.contains('reading')"
                           " ? 1 : 0")
                .arg(row - 1));
        state.SetIterationTime(lag / 1000);
        lags.push_back(lag);
    }
    testing_support::report_lags(state, lags);
}
BENCHMARK(SentenceStartReachesThePage)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

// A sentence of nineteen characters over 1.9 seconds: a tick every 100 ms,
// each timed from the tick until the page shows its position.
void TicksReachThePage(benchmark::State& state) {
    SentencePage page;
    std::vector<double> lags;
    int row = 1;
    for (auto _ : state) {
        reading_highlighter mark(
            {.row = [&] { return row; }, .length = [](int) { return int(sentence.size()); }},
            {.action = [&](int r) { page.view().run_page_script(stens_action(r)); },
             .position =
                 [&](int r, int position) {
                     lags.push_back(page.round_trip(
                         stens_position(r, position),
                         QStringLiteral("document.querySelectorAll('.read')[%1].textContent.length")
                             .arg(r - 1)));
                 },
             .reset = [&](int r) { page.view().run_page_script(stens_reset(r)); }});
        mark.start(sentence.size() * 0.1);
        if (!testing_support::wait_for([&] { return !mark.running(); }, 10000))
            qWarning("the mark did not reach the end");
        mark.stop();
        row = row % sentences + 1;
    }
    testing_support::report_lags(state, lags);
}
BENCHMARK(TicksReachThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return testing_support::run_web_benchmarks(argc, argv);
}

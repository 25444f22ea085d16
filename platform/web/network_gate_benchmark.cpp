// What the network gate costs the service's pages: a page of fifty small
// pictures from a local service, loaded in turn through the home page's
// view, whose connections all pass the gate, and through a plain view of
// the same engine in a process of its own without the gate. Each round
// loads the page afresh (nothing is cached) in both; the medians and their
// ratio are given. Then what another program's flood of connections to the
// gate leaves of those loads: each round loads the page through the gate
// alone, then beside the flood, which runs as another account where the
// benchmark runs as root (as this account's otherwise); the medians, the
// worst, their ratios and the loads that failed or took over 30 seconds are
// given. Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "platform/testing/event_wait.h"
#include "platform/testing/gate_flood.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/picture_page.h"
#include "platform/testing/web_benchmark.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

const char* const plain_view_argument = "--plain-view";

// The plain view: loads each address read from its input and writes how
// many milliseconds the load took.
int run_plain_view(int argc, char** argv) {
    platform::prepare_web_engine();
    QApplication application(argc, argv);
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    std::string address;
    while (std::getline(std::cin, address)) {
        QEventLoop loaded;
        QObject::connect(&view, &QWebEngineView::loadFinished, &loaded, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        view.load(QUrl(QString::fromStdString(address)));
        loaded.exec();
        std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        std::fflush(stdout);
    }
    return 0;
}

// The plain view's process, started without the engine switches the gate's
// module set in this one.
class PlainView {
  public:
    PlainView() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(plain_view_argument)});
        process_.waitForStarted();
    }
    ~PlainView() {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }

    double load(const std::string& address) {
        process_.write(QByteArray::fromStdString(address + '\n'));
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(60'000))
                return -1;
        return process_.readLine().trimmed().toDouble();
    }

  private:
    QProcess process_;
};

// Milliseconds the load took; -1 for one that failed or did not end in
// 30 seconds.
double through_the_gate(platform::WebBrowser& browser, const QString& address) {
    bool finished = false;
    bool ok = false;
    const auto connection = QObject::connect(&browser, &platform::WebBrowser::load_finished,
                                             [&](bool loaded) { finished = true, ok = loaded; });
    QElapsedTimer timer;
    timer.start();
    browser.navigate(address);
    const bool ended = testing_support::wait_for([&] { return finished; }, 30'000);
    const double took = ended && ok ? double(timer.elapsed()) : -1;
    QObject::disconnect(connection);
    if (!ended)
        browser.navigate(QStringLiteral("about:blank"));
    return took;
}

// The service's page of fifty pictures, each load at an address of its own,
// and the window that loads it through the gate.
struct PicturePage {
    testing_http::LocalHttpServer server;
    platform::WebBrowser browser;
    int round = 0;

    PicturePage() {
        testing_http::serve_picture_page(server.routes());
        server.start();
        platform::set_service_site(QUrl(QString::fromStdString(server.url("/"))));
        browser.resize(800, 600);
        browser.show();
    }

    std::string next_address() { return server.url("/page?round=" + std::to_string(++round)); }
    double load() { return through_the_gate(browser, QString::fromStdString(next_address())); }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PageOfFiftyPicturesThroughTheGate(benchmark::State& state) {
    PicturePage page;
    PlainView plain;
    // The first load of each starts what the engine starts once.
    page.load();
    plain.load(page.next_address());
    std::vector<double> gated;
    std::vector<double> bare;
    for (auto _ : state) {
        gated.push_back(page.load());
        bare.push_back(plain.load(page.next_address()));
    }
    state.counters["gate_median_ms"] = median(gated);
    state.counters["plain_median_ms"] = median(bare);
    state.counters["ratio"] = median(bare) > 0 ? median(gated) / median(bare) : 0;
}
BENCHMARK(BM_PageOfFiftyPicturesThroughTheGate)->Iterations(16)->Unit(benchmark::kMillisecond);

// Another program's flood of the gate, started for each load beside it and
// ended after it.
void BM_PageOfFiftyPicturesBesideAFlood(benchmark::State& state, int flood_row) {
    const testing_support::GateFlood flood =
        testing_support::gate_floods(HELD_CONNECTIONS_PROGRAM, CONNECTION_FLOOD_PROGRAM)[flood_row];
    PicturePage page;
    page.load();
    const quint16 gate = testing_support::engine_gate_port();
    const QString asked = testing_support::relay_request_in_hex(quint16(page.server.port()));
    const QStringList as_another_account =
        ::geteuid() == 0 ? QStringList{QStringLiteral("--account=65534")} : QStringList{};
    state.SetLabel(::geteuid() == 0 ? "another account" : "this account");
    std::vector<double> calm;
    std::vector<double> flooded;
    int failed = 0;
    // The connections the flood made, or those of its that the gate ended.
    long connections = 0;
    qint64 flooded_ms = 0;
    for (auto _ : state) {
        calm.push_back(page.load());
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!testing_support::start_gate_flood(other, flood, gate, asked, as_another_account,
                                               10'000)) {
            state.SkipWithError("the flood did not start");
            return;
        }
        QElapsedTimer flooding;
        flooding.start();
        const double took = page.load();
        other.closeWriteChannel();
        other.waitForFinished(10'000);
        connections += other.readAll().trimmed().toLong();
        flooded_ms += flooding.elapsed();
        if (took < 0)
            ++failed;
        else
            flooded.push_back(took);
    }
    std::sort(flooded.begin(), flooded.end());
    const double calm_median = median(calm);
    state.counters["calm_median_ms"] = calm_median;
    state.counters["flooded_median_ms"] = median(flooded);
    state.counters["flooded_worst_ms"] = flooded.empty() ? 0 : flooded.back();
    state.counters["ratio"] = calm_median > 0 ? median(flooded) / calm_median : 0;
    state.counters["worst_ratio"] =
        calm_median > 0 && !flooded.empty() ? flooded.back() / calm_median : 0;
    state.counters["failed"] = failed;
    state.counters["flood_per_s"] = flooded_ms > 0 ? connections * 1000.0 / flooded_ms : 0;
}
BENCHMARK_CAPTURE(BM_PageOfFiftyPicturesBesideAFlood, hundred_idle_connections_reopened, 0)
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PageOfFiftyPicturesBesideAFlood, six_loops_without_a_pause, 1)
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == plain_view_argument)
        return run_plain_view(argc, argv);
    return testing_support::run_web_benchmarks(argc, argv);
}

// What the network gate costs the service's pages: a page of fifty small
// pictures from a local service, loaded in turn through the home page's
// view, whose connections all pass the gate, and through a plain view of
// the same engine in a process of its own without the gate. Each round
// loads the page afresh (nothing is cached) in both; the medians and their
// ratio are given. Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "platform/testing/event_wait.h"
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

double through_the_gate(platform::WebBrowser& browser, const QString& address) {
    bool finished = false;
    const auto connection = QObject::connect(&browser, &platform::WebBrowser::load_finished,
                                             [&](bool) { finished = true; });
    QElapsedTimer timer;
    timer.start();
    browser.navigate(address);
    const bool loaded = testing_support::wait_for([&] { return finished; }, 60'000);
    const double took = loaded ? double(timer.elapsed()) : -1;
    QObject::disconnect(connection);
    return took;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_PageOfFiftyPicturesThroughTheGate(benchmark::State& state) {
    testing_http::LocalHttpServer server;
    testing_http::serve_picture_page(server.routes());
    server.start();
    platform::set_service_site(QUrl(QString::fromStdString(server.url("/"))));
    platform::WebBrowser browser;
    browser.resize(800, 600);
    browser.show();
    PlainView plain;
    int round = 0;
    const auto page = [&] { return server.url("/page?round=" + std::to_string(++round)); };
    // The first load of each starts what the engine starts once.
    through_the_gate(browser, QString::fromStdString(page()));
    plain.load(page());
    std::vector<double> gated;
    std::vector<double> bare;
    for (auto _ : state) {
        gated.push_back(through_the_gate(browser, QString::fromStdString(page())));
        bare.push_back(plain.load(page()));
    }
    state.counters["gate_median_ms"] = median(gated);
    state.counters["plain_median_ms"] = median(bare);
    state.counters["ratio"] = median(bare) > 0 ? median(gated) / median(bare) : 0;
}
BENCHMARK(BM_PageOfFiftyPicturesThroughTheGate)->Iterations(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == plain_view_argument)
        return run_plain_view(argc, argv);
    return testing_support::run_web_benchmarks(argc, argv);
}

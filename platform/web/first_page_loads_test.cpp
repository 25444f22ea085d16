#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/picture_page.h"

#include <QProcess>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int processes = 50;
// Few at once, so that the engines' starts leave the machine to the other
// tests run beside.
constexpr int at_once = 3;

// Fresh processes each load the service's page of fifty pictures through
// the web browser view, so through the gate, as their first page, as a
// learner's home page is: not one load fails.
class FirstPageLoads : public testing::Test {
  protected:
    void SetUp() override {
        testing_http::serve_picture_page(server_.routes());
        server_.start();
    }

    // A process loading the page; the engine switches of this process's
    // own gate stay out of its environment.
    std::unique_ptr<QProcess> start(int load) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(
            FIRST_PAGE_LOAD_PROGRAM,
            {QString::fromStdString(server_.url("/page?round=" + std::to_string(load)))});
        return process;
    }

    testing_http::LocalHttpServer server_;
};

TEST_F(FirstPageLoads, NeverFailThroughTheGate) {
#ifdef MORIVANTA_SANITIZED
    GTEST_SKIP() << "fifty starts of the engine tell nothing more under the sanitizers, whose "
                    "trees run every other page load";
#endif
    std::deque<std::unique_ptr<QProcess>> running;
    QStringList failed;
    for (int started = 0; started < processes || !running.empty();) {
        while (started < processes && int(running.size()) < at_once)
            running.push_back(start(started++));
        QProcess& load = *running.front();
        if (!load.waitForFinished(2 * testing_support::page_wait_ms)) {
            load.kill();
            load.waitForFinished();
        }
        const QString said = QString::fromLocal8Bit(load.readAllStandardOutput()).trimmed();
        if (load.exitStatus() != QProcess::NormalExit || load.exitCode() != 0)
            failed << (said.isEmpty() ? QStringLiteral("no word") : said);
        running.pop_front();
    }
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QStringLiteral("; ")).toStdString();
}

} // namespace

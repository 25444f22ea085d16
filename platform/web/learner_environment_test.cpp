#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool listened_on(quint16 port) {
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(peer);
    return connected;
}

// A fresh process loading `address` through the web browser view, as its
// first page, with `environment`; what it printed on each channel.
struct Load {
    QString said;
    QString console;
};

Load load_page(const std::string& address, QProcessEnvironment environment,
               const QStringList& more = {}) {
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess load;
    load.setProcessEnvironment(environment);
    load.start(FIRST_PAGE_LOAD_PROGRAM, QStringList{QString::fromStdString(address)} + more);
    if (!load.waitForFinished(2 * testing_support::page_wait_ms)) {
        load.kill();
        load.waitForFinished();
    }
    // Its status may be the checkers' in their trees; what it says is its own.
    return {QString::fromLocal8Bit(load.readAllStandardOutput()).trimmed(),
            QString::fromLocal8Bit(load.readAllStandardError())};
}

// The environment of the test process less the engine switches of its own
// gate, which the test's engine set.
QProcessEnvironment learners_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    return environment;
}

// A value of the learner's for the engine's switches, "%port" standing for
// a free port and "%pac" for a proxy script that sends everything direct.
struct LearnersSwitches {
    const char* name;
    std::optional<const char*> flags;
    bool told; // the console says what was left out
};

void PrintTo(const LearnersSwitches& row, std::ostream* out) {
    *out << row.name;
}

class LearnersSwitchesTest : public testing::TestWithParam<LearnersSwitches> {};

// The learner's own switches for the engine are taken as far as they leave
// the client's whole: however they are written, the service's page reaches
// no other host, and no debugging port opens, by the switches or by the
// engine's own variable. What would swallow or outrank the client's
// switches is left out, and the console says so.
TEST_P(LearnersSwitchesTest, NeitherOpenTheGateNorADebuggingPort) {
    const quint16 by_variable = free_port();
    const quint16 by_switch = free_port();
    // How many debugging ports were open as the page was asked for.
    std::atomic<int> heard{-1};
    testing_http::LocalHttpServer other_port;
    testing_http::LocalHttpServer other_host("127.0.0.2");
    for (testing_http::LocalHttpServer* other : {&other_port, &other_host}) {
        other->routes().Get("/picture.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("png", "image/png");
        });
        other->start();
    }
    testing_http::LocalHttpServer service;
    // Asked while the engine loads its first page, so while it runs.
    service.routes().Get("/page", [&](const httplib::Request&, httplib::Response& response) {
        heard = int(listened_on(by_variable)) + int(listened_on(by_switch));
        response.set_content("<p>page</p><img src='" + other_port.url("/picture.png") +
                                 "'><iframe src='" + other_host.url("/picture.png") + "'></iframe>",
                             "text/html");
    });
    service.start();
    QProcessEnvironment environment = learners_environment();
    environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", "127.0.0.1:" + QString::number(by_variable));
    if (GetParam().flags)
        environment.insert(
            "QTWEBENGINE_CHROMIUM_FLAGS",
            QString::fromUtf8(*GetParam().flags)
                .replace("%port", QString::number(by_switch))
                .replace("%pac",
                         QByteArray("function FindProxyForURL(url, host) { return 'DIRECT'; }")
                             .toBase64()));

    const Load load = load_page(service.url("/page"), environment);
    EXPECT_EQ(load.said, "loaded");
    EXPECT_EQ(heard, 0) << "debugging ports open as the page was asked for";
    EXPECT_EQ(other_port.requests().size() + other_host.requests().size(), 0u)
        << "other hosts asked";
    EXPECT_EQ(load.console.contains("QTWEBENGINE_CHROMIUM_FLAGS: left out"), GetParam().told)
        << load.console.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    LearnersEnvironment, LearnersSwitchesTest,
    testing::Values(
        LearnersSwitches{"Unset", std::nullopt, false},
        LearnersSwitches{"AQuoteLeftOpen", "\"--lang=en", true},
        LearnersSwitches{"ATabThenAQuoteLeftOpen", "\t\"x", true},
        LearnersSwitches{"AQuoteLeftOpenAfterASwitch", "--lang=en \"", true},
        LearnersSwitches{"ThePortWithTwoDashes",
                         "--remote-debugging-port=%port --remote-debugging-address=127.0.0.1",
                         true},
        LearnersSwitches{"ThePortWithOneDash", "-remote-debugging-port=%port", true},
        LearnersSwitches{"ThePortAfterAnEmptyQuote", "\"\"--remote-debugging-port=%port", true},
        LearnersSwitches{"ThePortQuotedInside", "-\"-remote-debugging-port\"=%port", true},
        LearnersSwitches{"ThePortAfterATab", "\t--remote-debugging-port=%port", true},
        LearnersSwitches{"TheDebuggingPipe", "--remote-debugging-pipe", true},
        LearnersSwitches{"TheEndOfSwitches", "--lang=en --", true},
        LearnersSwitches{"NoProxy", "--no-proxy-server", true},
        LearnersSwitches{"AProxyScript",
                         "--proxy-pac-url=data:application/x-javascript-config;base64,%pac", true},
        LearnersSwitches{"TheProxyFoundByTheNetwork", "--proxy-auto-detect", true},
        LearnersSwitches{"AnotherProxyAndResolver",
                         "--proxy-server=direct:// --host-resolver-rules=\"MAP * 127.0.0.2\" "
                         "--enable-quic",
                         false}),
    [](const testing::TestParamInfo<LearnersSwitches>& row) {
        return std::string(row.param.name);
    });

// What the client sets for its own engine and drawing stays in its own
// process: every program it starts, by the companions' and tools' way or
// through the desktop's opener, gets the learner's value of each variable
// (or none where the learner had none).
TEST(LearnersEnvironment, ReachesEveryProgramTheClientStartsAsTheLearnerHadIt) {
    testing_support::ScratchFolder folder;
    // The desktop's opener, first on the path, writes its environment as the
    // address's fragment names.
    folder.write("bin/xdg-open", "#!/bin/sh\n"
                                 "out=\"" +
                                     folder.file("environment").toUtf8() +
                                     ".${1##*#}\"\n"
                                     "env > \"$out.new\" && mv \"$out.new\" \"$out\"\n");
    ASSERT_TRUE(QFile::setPermissions(folder.file("bin/xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    testing_http::LocalHttpServer service;
    service.routes().Get("/page", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<p>page</p>", "text/html");
    });
    service.start();
    const QStringList changed = {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_REMOTE_DEBUGGING",
                                 "QTWEBENGINE_DISABLE_SANDBOX", "QT_XCB_GL_INTEGRATION",
                                 "QT_QUICK_BACKEND"};
    QProcessEnvironment environment = learners_environment();
    for (const QString& variable : changed)
        environment.remove(variable);
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--lang=en");
    environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", "127.0.0.1:1");
    environment.insert("PATH", folder.file("bin") + ":" + environment.value("PATH"));

    EXPECT_EQ(load_page(service.url("/page"), environment, {folder.file("environment")}).said,
              "loaded");
    for (const char* started : {"started", "with_input", "opened", "handed_over"}) {
        SCOPED_TRACE(started);
        const QString file = folder.file(QStringLiteral("environment.") + started);
        ASSERT_TRUE(testing_support::wait_for([&] { return QFile::exists(file); }));
        QProcessEnvironment seen;
        for (const QString& line :
             QString::fromLocal8Bit(folder.read(QStringLiteral("environment.") + started))
                 .split('\n', Qt::SkipEmptyParts))
            seen.insert(line.section('=', 0, 0), line.section('=', 1));
        for (const QString& variable : changed) {
            EXPECT_EQ(seen.contains(variable), environment.contains(variable))
                << variable.toStdString();
            EXPECT_EQ(seen.value(variable), environment.value(variable)) << variable.toStdString();
        }
    }
}

} // namespace

#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

// What a program started with `environment` finds: the record of record_start.
QByteArray record_of_start(const QProcessEnvironment& environment, const QString& file) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(RECORD_START_PROGRAM, {file});
    program.waitForFinished();
    QFile record(file);
    return record.open(QIODevice::ReadOnly) ? record.readAll() : QByteArray();
}

// A record's descriptors line, and its environment's entries in order.
struct StartRecord {
    std::string descriptors;
    std::vector<std::string> environment;
};

StartRecord read_record(const QByteArray& record) {
    const qsizetype line_end = record.indexOf('\n');
    std::vector<std::string> entries;
    for (const QByteArray& entry : record.mid(line_end + 1).split('\0'))
        if (!entry.isEmpty())
            entries.push_back(entry.toStdString());
    std::sort(entries.begin(), entries.end());
    return {record.left(line_end).toStdString(), entries};
}

// The entries of `one` that `other` lacks.
std::vector<std::string> lacking(const std::vector<std::string>& one,
                                 const std::vector<std::string>& other) {
    std::vector<std::string> missing;
    std::set_difference(one.begin(), one.end(), other.begin(), other.end(),
                        std::back_inserter(missing));
    return missing;
}

void serve_page(testing_http::LocalHttpServer& service) {
    service.routes().Get("/page", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<p>page</p>", "text/html");
    });
    service.start();
}

// What the client sets for its own engine and drawing stays in its own
// process, and so do the engine's descriptors: every program it starts
// after a page loaded, by the companions' and tools' way or through the
// desktop's opener, gets the environment the client was given, byte for
// byte, a learner's value that is no text included, and only the standard
// descriptors (the private input is the standard input).
TEST(LearnersEnvironment, ReachesEveryProgramTheClientStartsByteForByteWithNoDescriptorOfItsOwn) {
    testing_support::ScratchFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.file("bin")));
    ASSERT_TRUE(QFile::copy(RECORD_START_PROGRAM, folder.file("bin/xdg-open")));
    testing_http::LocalHttpServer service;
    serve_page(service);
    // Taken as bytes from this process's environment, which holds no engine.
    const testing_support::ScopedEnvironment debugging{"QTWEBENGINE_REMOTE_DEBUGGING",
                                                       "127.0.0.1:1 \xff\xfe"};
    const testing_support::ScopedEnvironment bytes{"MORIVANTA_LEARNERS_BYTES", "\x80\xff=\xfe"};
    QProcessEnvironment environment = learners_environment();
    for (const char* variable :
         {"QTWEBENGINE_DISABLE_SANDBOX", "QT_XCB_GL_INTEGRATION", "QT_QUICK_BACKEND"})
        environment.remove(variable);
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--lang=en");
    environment.insert("PATH", folder.file("bin") + ":" + environment.value("PATH"));
    const StartRecord given = read_record(record_of_start(environment, folder.file("given")));
    ASSERT_EQ(lacking({"MORIVANTA_LEARNERS_BYTES=\x80\xff=\xfe",
                       "QTWEBENGINE_REMOTE_DEBUGGING=127.0.0.1:1 \xff\xfe"},
                      given.environment),
              std::vector<std::string>{});

    // It loads the page, then starts the recorder by the companions' and
    // tools' two ways and the desktop's opener, first on the path, by its two.
    const QString said =
        load_page(service.url("/page"), environment, {RECORD_START_PROGRAM, folder.file("start")})
            .said;
    EXPECT_TRUE(said.endsWith("loaded")) << said.toStdString();
    for (const char* record :
         {"start.started", "start.with_input", "bin/opened", "bin/handed_over"}) {
        SCOPED_TRACE(record);
        ASSERT_TRUE(testing_support::wait_for([&] { return QFile::exists(folder.file(record)); }));
        const StartRecord started = read_record(folder.read(record));
        EXPECT_EQ(started.descriptors, "descriptors: 0 1 2");
        EXPECT_EQ(lacking(given.environment, started.environment), std::vector<std::string>{})
            << "given, not received";
        EXPECT_EQ(lacking(started.environment, given.environment), std::vector<std::string>{})
            << "received, not given";
    }
}

// Whether the process `id` runs (a zombie has ended).
bool runs(const QString& id) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const char state = line.mid(line.lastIndexOf(')') + 2, 1).at(0);
    return state != 'Z' && state != 'X';
}

// A browser opened from a page may run long after the client: the engine's
// helper processes end with the client all the same.
TEST(LearnersEnvironment, TheEnginesProcessesEndWithTheClientWhileAProgramItOpenedRuns) {
    testing_support::ScratchFolder folder;
    // The opener stays as a browser would for the address it opens
    // detached, and ends at once for the one handed over.
    folder.write("bin/xdg-open",
                 "#!/bin/sh\n"
                 "case \"$1\" in *#opened) echo $$ > \"$0.id\"; exec sleep 600;; esac\n");
    ASSERT_TRUE(QFile::setPermissions(folder.file("bin/xdg-open"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    testing_http::LocalHttpServer service;
    serve_page(service);
    QProcessEnvironment environment = learners_environment();
    environment.insert("PATH", folder.file("bin") + ":" + environment.value("PATH"));

    const QString said =
        load_page(service.url("/page"), environment, {RECORD_START_PROGRAM, folder.file("start")})
            .said;
    ASSERT_TRUE(
        testing_support::wait_for([&] { return folder.read("bin/xdg-open.id").endsWith('\n'); }));
    const QString opener = QString::fromLatin1(folder.read("bin/xdg-open.id")).trimmed();
    EXPECT_TRUE(runs(opener));
    const QString listed = said.section(QStringLiteral("engine processes:"), 1).section('\n', 0, 0);
    const QStringList engine = listed.split(u' ', Qt::SkipEmptyParts);
    EXPECT_FALSE(engine.isEmpty()) << said.toStdString();
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return std::none_of(engine.begin(), engine.end(), runs); }, 20000))
        << "left running: " << listed.toStdString();
    if (opener.toInt() > 0)
        ::kill(opener.toInt(), SIGTERM);
}

} // namespace

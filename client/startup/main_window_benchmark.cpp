// What the client costs at rest: the real program, logged in at its main
// window with nothing to do, offline (0) and logged in to the local lesson
// service, whose two service pages it then shows (1). Over 20 seconds after
// it has settled, the share of one core its processes take and how often
// their threads were put on a processor (their wakes, and on a busy machine
// the times they were taken off and back), for the client, the web engine's
// helper processes and the downloader; each thread that ran is listed on
// the standard error. Run under Xvfb with QT_QPA_PLATFORM=xcb to count the
// drawing on screen as well; offscreen otherwise.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

namespace {

constexpr int settle_seconds = 8;
constexpr int measured_seconds = 20;

// A copy of the built application folder, its demo learner and settings,
// without the packs, which the lesson service serves from where they are.
class ApplicationCopy {
  public:
    ApplicationCopy() {
        const QString from = QStringLiteral(MORIVANTA_APP_DIR "/");
        QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next().mid(from.size());
            if (file.startsWith(QStringLiteral("packs/")))
                continue;
            QDir().mkpath(QFileInfo(path() + file).path());
            QFile::copy(from + file, path() + file);
        }
    }
    QString path() const { return dir_.path() + u'/'; }

    // The service host the client and the downloader ask.
    void use_service(const QString& host) const {
        QFile file(path() + QStringLiteral("Morivanta.ini"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        text.replace(QRegularExpression(QStringLiteral("mAddress=[^\r\n]*")),
                     QStringLiteral("mAddress=") + host);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }

  private:
    QTemporaryDir dir_;
};

// The README's lesson service, on a free port, for the copy's learners.
class LessonService {
  public:
    explicit LessonService(const ApplicationCopy& folder) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(PYTHON3_PROGRAM),
                       {QStringLiteral(LESSON_SERVICE_SCRIPT), QStringLiteral("--port"),
                        QStringLiteral("0"), QStringLiteral("--app-folder"), folder.path(),
                        QStringLiteral(MORIVANTA_APP_DIR "/packs")});
        const QString serving = QStringLiteral("Serving on ");
        QString line;
        while (!line.startsWith(serving)) {
            if (!process_.canReadLine() && !process_.waitForReadyRead(10000))
                return;
            line = QString::fromUtf8(process_.readLine()).trimmed();
        }
        host_ = line.mid(serving.size());
    }
    ~LessonService() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    QString host() const { return host_; }

  private:
    QProcess process_;
    QString host_;
};

// What one thread has run so far.
struct ThreadRuns {
    QString process;
    QString name;
    double processor_ms = 0;
    long long woken = 0; // the times it was put on a processor
};

QString first_line(const QString& file) {
    QFile text(file);
    return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readLine()).trimmed()
                                          : QString();
}

// The process's part in the measure, by its program.
QString kind_of(pid_t pid, pid_t client) {
    if (pid == client)
        return QStringLiteral("client");
    const QString name = first_line(QStringLiteral("/proc/%1/comm").arg(pid));
    if (name.startsWith(QStringLiteral("QtWebEngine")))
        return QStringLiteral("web_engine");
    if (name == QStringLiteral("Ferlask"))
        return QStringLiteral("downloader");
    return QStringLiteral("other");
}

// Every thread of the processes whose environment holds `mark`: the client
// and every program it started, which inherit it.
std::map<QString, ThreadRuns> threads_marked(const QByteArray& mark, pid_t client) {
    std::map<QString, ThreadRuns> threads;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile environment(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
        if (!pid.front().isDigit() || !environment.open(QIODevice::ReadOnly) ||
            !environment.readAll().split('\0').contains(mark))
            continue;
        const QString kind = kind_of(pid.toInt(), client);
        const QString tasks = QStringLiteral("/proc/") + pid + QStringLiteral("/task/");
        for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Nanoseconds on a processor, nanoseconds waiting, times run.
            const QStringList stat = first_line(tasks + tid + QStringLiteral("/schedstat"))
                                         .split(u' ', Qt::SkipEmptyParts);
            if (stat.size() < 3)
                continue;
            threads[pid + u'/' + tid] = {kind, first_line(tasks + tid + QStringLiteral("/comm")),
                                         stat[0].toDouble() / 1e6, stat[2].toLongLong()};
        }
    }
    return threads;
}

// What each thread ran between the two looks; a thread that ended between
// them is left out.
std::map<QString, ThreadRuns> runs_between(const std::map<QString, ThreadRuns>& before,
                                           std::map<QString, ThreadRuns> after) {
    for (auto& [id, runs] : after) {
        if (const auto earlier = before.find(id); earlier != before.end()) {
            runs.processor_ms -= earlier->second.processor_ms;
            runs.woken -= earlier->second.woken;
        }
    }
    return after;
}

void report(benchmark::State& state, const std::map<QString, ThreadRuns>& threads) {
    std::map<QString, ThreadRuns> kinds;
    for (const auto& [id, runs] : threads) {
        ThreadRuns& kind = kinds[runs.process];
        kind.processor_ms += runs.processor_ms;
        kind.woken += runs.woken;
        if (runs.woken > 0)
            std::fprintf(stderr, "  %-10s %-8s %-18s %5lld wakes %8.2f ms\n",
                         qUtf8Printable(runs.process), qUtf8Printable(id.section(u'/', 1)),
                         qUtf8Printable(runs.name), runs.woken, runs.processor_ms);
    }
    for (const auto& [kind, runs] : kinds) {
        const std::string name = kind.toStdString();
        // Milliseconds a second of a core are tenths of a percent.
        state.counters[name + "_core_percent"] = runs.processor_ms / measured_seconds / 10;
        state.counters[name + "_wakes_per_s"] = double(runs.woken) / measured_seconds;
    }
}

void TheMainWindowAtRest(benchmark::State& state) {
    const bool online = state.range(0) == 1;
    ApplicationCopy folder;
    std::optional<LessonService> service;
    if (online) {
        service.emplace(folder);
        if (service->host().isEmpty())
            return state.SkipWithError("the lesson service did not start");
        folder.use_service(service->host());
    } else {
        // Port 1 refuses at once: the login goes on offline.
        folder.use_service(QStringLiteral("127.0.0.1:1"));
    }
    const QByteArray mark =
        "MORIVANTA_AT_REST_RUN=" + QByteArray::number(QCoreApplication::applicationPid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MORIVANTA_LEARNER_ID"), QStringLiteral("demo"));
    environment.insert(QStringLiteral("MORIVANTA_LEARNER_PASSWORD"), QStringLiteral("morivanta"));
    environment.insert(QString::fromUtf8(mark.split('=').front()),
                       QString::fromUtf8(mark.split('=').back()));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.setWorkingDirectory(folder.path());
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start(QStringLiteral(AT_REST_PROGRAM), QStringList());
        while (!client.canReadLine() && client.waitForReadyRead(60000)) {
        }
        if (client.readLine().trimmed() != "main window") {
            client.kill();
            client.waitForFinished(10000);
            return state.SkipWithError("the learner did not reach the main window");
        }
        const pid_t pid = pid_t(client.processId());
        std::this_thread::sleep_for(std::chrono::seconds(settle_seconds));
        const auto before = threads_marked(mark, pid);
        std::this_thread::sleep_for(std::chrono::seconds(measured_seconds));
        std::fprintf(stderr, "%s, threads that woke in %d s:\n", online ? "online" : "offline",
                     measured_seconds);
        report(state, runs_between(before, threads_marked(mark, pid)));
        client.write("close\n");
        if (!client.waitForFinished(30000)) {
            client.kill();
            client.waitForFinished(10000);
            state.SkipWithError("the client did not end");
        }
    }
}
BENCHMARK(TheMainWindowAtRest)
    ->ArgName("online")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

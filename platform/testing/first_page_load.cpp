// A fresh process's first page load through the web browser view, whose
// connections all pass the network gate: loads the address given as a page
// of the service and prints "loaded" or "failed" with the engine's reason.
// Exits with 0 when the page loaded, 1 when it failed, 2 when no load ended
// in time. Given a program and a file too, it then starts programs as the
// client does: the program, with that file's name and an ending of its own
// as its argument, ".started" and ".with_input" for the companions' and
// tools' way, and the desktop's opener (xdg-open, as PATH finds it) with
// the address and "#opened" or "#handed_over"; it waits for the hand-over
// to end and prints its engine's processes, "engine processes: <ids>".
// Arguments: address [program file].
#include "platform/core/learner_environment.h"
#include "platform/core/process_start.h"
#include "platform/core/shutdown.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

// This process's descendants: the engine's processes once the programs it
// started have been adopted or have ended.
QStringList descendants() {
    std::map<QString, QString> parents;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& process : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(processes.filePath(process + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // After the name in brackets: the state, then the parent.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parents[process] = QString::fromLatin1(fields[1]);
    }
    QStringList found{QString::number(getpid())};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [process, parent] : parents) {
            if (found.contains(parent) && !found.contains(process)) {
                found.append(process);
                grew = true;
            }
        }
    }
    return found.mid(1);
}

void start_programs(const QString& address, const QString& program, const QString& file,
                    QApplication& application) {
    start_program(program, {file + ".started"}, QStringLiteral("/"));
    start_program_with_input(program, {file + ".with_input"}, QStringLiteral("/"), "input");
    open_web_address(address + QStringLiteral("#opened"));
    hand_over_web_address(address + QStringLiteral("#handed_over"), [] {});
    QTimer* handing_over = new QTimer(&application);
    QObject::connect(handing_over, &QTimer::timeout, &application, [&application] {
        if (application.findChildren<QProcess*>().isEmpty())
            application.exit(0);
    });
    handing_over->start(50);
    QTimer::singleShot(20'000, &application, [&] { application.exit(2); });
    application.exec();
    std::printf("engine processes: %s\n", qPrintable(descendants().join(u' ')));
}

} // namespace

int main(int argc, char** argv) {
    platform::keep_learner_environment();
    if (argc != 2 && argc != 4)
        return 64;
    platform::prepare_web_engine();
    QApplication application(argc, argv);
    const QUrl address(QString::fromLocal8Bit(argv[1]));
    platform::set_service_site(address);
    int result = 2;
    {
        platform::WebBrowser browser;
        browser.resize(800, 600);
        browser.show();
        QString reason = QStringLiteral("no reason given");
        QObject::connect(browser.view()->page(), &QWebEnginePage::loadingChanged,
                         [&](const QWebEngineLoadingInfo& loading) {
                             if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                                 reason = QStringLiteral("%1 (%2)").arg(
                                     loading.errorString(), QString::number(loading.errorCode()));
                         });
        QObject::connect(&browser, &platform::WebBrowser::load_finished,
                         [&](bool ok) { application.exit(ok ? 0 : 1); });
        QTimer::singleShot(60'000, &application, [&] { application.exit(2); });
        browser.navigate(address.toString());
        result = application.exec();
        if (result == 0 && argc == 4)
            start_programs(address.toString(), QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3]), application);
        if (result == 0)
            std::puts("loaded");
        else
            std::printf("failed: %s\n", result == 1 ? qPrintable(reason) : "no load ended");
        std::fflush(stdout);
    }
    platform::shut_down_parts();
    return result;
}

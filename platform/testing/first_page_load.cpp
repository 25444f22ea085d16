// A fresh process's first page load through the web browser view, whose
// connections all pass the network gate: loads the address given as a page
// of the service and prints "loaded" or "failed" with the engine's reason.
// Exits with 0 when the page loaded, 1 when it failed, 2 when no load ended
// in time.
// Arguments: address.
#include "platform/core/shutdown.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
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
        if (result == 0)
            std::puts("loaded");
        else
            std::printf("failed: %s\n", result == 1 ? qPrintable(reason) : "no load ended");
        std::fflush(stdout);
    }
    platform::shut_down_parts();
    return result;
}

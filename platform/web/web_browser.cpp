#include "platform/web/web_browser.h"

#include "platform/web/web_addresses.h"
#include "platform/web/web_engine.h"

#include <QCoreApplication>
#include <QPointer>
#include <unistd.h>

namespace platform {

namespace {

// The same scheme, host and port: a page of that site.
bool same_site(const QUrl& address, const QUrl& site) {
    const auto port = [](const QUrl& url) {
        return url.port(url.scheme().toLower() == QStringLiteral("https") ? 443 : 80);
    };
    return address.scheme().toLower() == site.scheme().toLower() && !site.host().isEmpty() &&
           address.host() == site.host() && port(address) == port(site);
}

} // namespace

// The rest, which needs the engine's libraries, is done by the engine module
// as it loads, before its first profile.
void prepare_web_engine() {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // With the attribute the application object makes the context that the
    // engine's views share; the engine, loaded after it, cannot set it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (has_graphics_card())
        return;
    // Without a graphics card OpenGL is drawn by the processor: starting it
    // cost the first window a third of a second, and composing each window
    // through it, a view among its children, cost a fifth of a core for a
    // small movie playing beside the page. Views are drawn into pictures by
    // Qt Quick's software renderer instead, and a window sends only what
    // changed to the screen. The renderer is chosen by the environment, which
    // holds also where the engine is linked and would choose OpenGL first.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

WebBrowser::WebBrowser(QWidget* parent) : Control(parent) {}

WebBrowser::~WebBrowser() = default;

WebBrowserPart& WebBrowser::part() {
    if (part_)
        return *part_;
    part_ = web_engine().make_browser(*this);
    part_->install_click_bridge([browser = QPointer<WebBrowser>(this)](const QVariantMap& report) {
        if (browser)
            browser->report(report);
    });
    part_->send_outside_to([browser = QPointer<WebBrowser>(this)](const QUrl& url) {
        if (browser)
            browser->links_.asked(url);
    });
    return *part_;
}

QWebEngineView* WebBrowser::view() {
    return part().view();
}

void WebBrowser::navigate(const QString& address) {
    const QUrl url(address);
    // A javascript: address would run in the page shown without navigating,
    // so the page's own check would not see it.
    if (loads_inside(url))
        part().load(url);
    else
        QMetaObject::invokeMethod(
            this, [this] { emit load_finished(false); }, Qt::QueuedConnection);
}

QString WebBrowser::address() const {
    return part_ ? part_->address().toString(QUrl::FullyEncoded) : QString();
}

void WebBrowser::trust_clicks_from(const QUrl& site) {
    site_ = site;
}

// Both the reporting frame and the page shown must be of the site; right
// presses are not the host's business here.
void WebBrowser::report(const QVariantMap& report) {
    const std::optional<PageReport> read = read_page_report(report);
    if (!read || read->kind != u"click" || !same_site(read->address, site_) ||
        !same_site(part_->address(), site_))
        return;
    links_.clicked(read->link);
    emit clicked(read->click);
}

} // namespace platform

#include "moc_web_browser.cpp"

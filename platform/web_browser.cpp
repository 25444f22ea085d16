#include "platform/web_browser.h"

#include "platform/lesson_page_scheme.h"
#include "platform/page_click_bridge.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <unistd.h>

namespace platform {

namespace {

const char download_link_scheme[] = "qodl";

bool is_download_link(const QUrl& url) {
    return url.scheme().compare(QLatin1String(download_link_scheme), Qt::CaseInsensitive) == 0;
}

bool loads_inside(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
           url == QUrl(QStringLiteral("about:blank"));
}

// Both open only what their kind allows, so nothing else leaves the view.
void hand_to_desktop(const QUrl& url) {
    const QString address = url.toString(QUrl::FullyEncoded);
    if (is_download_link(url))
        open_download_link(address);
    else
        open_web_address(address);
}

class WebPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        if (is_download_link(url))
            hand_to_desktop(url);
        return loads_inside(url);
    }
};

// Download links are handed over when a page navigates to them; anything a
// page would load from one (a picture, a frame) is refused.
class RefuseDownloadLinks : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QWebEngineProfile* shared_profile() {
    // Without a storage name the profile is off the record.
    static QWebEngineProfile* const profile = [] {
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        made->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        made->installUrlSchemeHandler(download_link_scheme, new RefuseDownloadLinks(made));
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made,
                         [](QWebEngineDownloadRequest* download) {
                             download->cancel();
                             hand_to_desktop(download->url());
                         });
        return made;
    }();
    return profile;
}

// The same scheme, host and port: a page of that site.
bool same_site(const QUrl& address, const QUrl& site) {
    const auto port = [](const QUrl& url) {
        return url.port(url.scheme().toLower() == QStringLiteral("https") ? 443 : 80);
    };
    return address.scheme().toLower() == site.scheme().toLower() && !site.host().isEmpty() &&
           address.host() == site.host() && port(address) == port(site);
}

// Drivers of graphics cards give the system a render node; OpenGL without one
// is drawn by the processor.
bool has_graphics_card() {
    return !QDir(QStringLiteral("/dev/dri"))
                .entryList({QStringLiteral("renderD*")}, QDir::System)
                .isEmpty();
}

} // namespace

void prepare_web_engine() {
    // A scheme the engine knows is navigated to through the page, which hands
    // it over; an unknown one would be dropped before.
    QWebEngineUrlScheme::registerScheme(QWebEngineUrlScheme(download_link_scheme));
    prepare_lesson_pages();
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (has_graphics_card()) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        return;
    }
    // Without a graphics card OpenGL is drawn by the processor: starting it
    // cost the first window a third of a second, and composing each window
    // through it, a view among its children, cost a fifth of a core for a
    // small movie playing beside the page. Views are drawn into pictures
    // instead, and a window sends only what changed to the screen.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

WebBrowser::WebBrowser(QWidget* parent) : Control(parent), view_(new QWebEngineView(this)) {
    auto* page = new WebPage(shared_profile(), view_);
    view_->setPage(page);
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [](QWebEngineNewWindowRequest& request) { hand_to_desktop(request.requestedUrl()); });
    connect(view_, &QWebEngineView::loadFinished, this, &WebBrowser::load_finished);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void WebBrowser::navigate(const QString& address) {
    const QUrl url(address);
    // A javascript: address would run in the page shown without navigating,
    // so the page's own check would not see it.
    if (loads_inside(url) || is_download_link(url))
        view_->setUrl(url);
    else
        QMetaObject::invokeMethod(
            this, [this] { emit load_finished(false); }, Qt::QueuedConnection);
}

QString WebBrowser::address() const {
    return view_->url().toString(QUrl::FullyEncoded);
}

void WebBrowser::report_clicks_from(const QUrl& site) {
    if (!view_->page()->webChannel())
        install_page_click_bridge(
            *view_->page(), *this,
            [browser = QPointer<WebBrowser>(this)](const QVariantMap& report) {
                if (browser)
                    browser->report(report);
            });
    site_ = site;
}

// Both the reporting frame and the page shown must be of the site; right
// presses and links are not the host's business here.
void WebBrowser::report(const QVariantMap& report) {
    const std::optional<PageReport> read = read_page_report(report);
    if (read && read->kind == u"click" && same_site(read->address, site_) &&
        same_site(view_->url(), site_))
        emit clicked(read->click);
}

} // namespace platform

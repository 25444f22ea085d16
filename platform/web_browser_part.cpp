/*
 * Builds the engine's side of a `WebBrowser`: a view filling the control, with a page on the
 * profile all these views share. Navigations are accepted or refused by the page, while download
 * links, new windows and downloads are handed to the desktop. The browser reaches the view through
 * the `WebBrowserPart` interface that `make_web_browser_part` returns.
 */
#include "platform/page_click_bridge.h"
#include "platform/web_addresses.h"
#include "platform/web_browser.h"
#include "platform/web_engine_parts.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {

namespace {

class WebPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        // Handing a link over does not settle the navigation: `loads_inside` still decides whether
        // the view leaves its page.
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
        // Made at the first call, which needs the application object to exist, since that object
        // owns the profile.
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        // Addresses of schemes the engine does not know are refused instead of being passed to the
        // desktop by the engine itself.
        made->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        made->installUrlSchemeHandler(download_link_scheme, new RefuseDownloadLinks(made));
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made,
                         [](QWebEngineDownloadRequest* download) {
                             // The engine saves nothing; the desktop gets the address and fetches
                             // it anew.
                             download->cancel();
                             hand_to_desktop(download->url());
                         });
        return made;
    }();
    return profile;
}

class WebBrowserView : public WebBrowserPart {
  public:
    // The browser owns the view and the view its page, so this class deletes nothing. The
    // connections hang on those objects and not on the part, which is no QObject.
    explicit WebBrowserView(WebBrowser& browser) : view_(new QWebEngineView(&browser)) {
        auto* page = new WebPage(shared_profile(), view_);
        view_->setPage(page);
        // The request is never given a page to open in, so the engine opens no window.
        QObject::connect(
            page, &QWebEnginePage::newWindowRequested, view_,
            [](QWebEngineNewWindowRequest& request) { hand_to_desktop(request.requestedUrl()); });
        QObject::connect(view_, &QWebEngineView::loadFinished, &browser,
                         &WebBrowser::load_finished);
        auto* layout = new QVBoxLayout(&browser);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    QWebEngineView* view() const override { return view_; }
    void load(const QUrl& address) override { view_->setUrl(address); }
    QUrl address() const override { return view_->url(); }

    void install_click_bridge(std::function<void(const QVariantMap&)> take) override {
        // A web channel on the page marks the bridge as installed. On a later call `take` is
        // dropped and the first callback stays, so that one must serve every later site as well.
        if (!view_->page()->webChannel())
            install_page_click_bridge(*view_->page(), *view_, std::move(take));
    }

  private:
    QWebEngineView* const view_;
};

} // namespace

std::unique_ptr<WebBrowserPart> make_web_browser_part(WebBrowser& browser) {
    return std::make_unique<WebBrowserView>(browser);
}

} // namespace platform

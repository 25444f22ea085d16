/*
 * Builds the engine's half of a `WebBrowser`: a view and its page, on one profile that the
 * browsers share. A navigation is only let in or refused, and the answer goes no further. New
 * windows and downloads never open here; their addresses meet in `WebPage::ask`, which passes them
 * to the callback set through `send_outside_to`. Whether an address then leaves the program is
 * decided behind that callback.
 */
#include "platform/web/page_click_bridge.h"
#include "platform/web/web_addresses.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_engine_parts.h"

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

// Fails every request of a download link.
class RefuseDownloadLinks : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// What leaves the view goes to its browser, which hands over only a link the
// learner clicked: a navigation, whatever asked for it, hands over nothing.
class WebPage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

    void send_outside_to(std::function<void(const QUrl&)> ask) { ask_ = std::move(ask); }
    // A new window or a download the page asks for.
    void ask(const QUrl& url) const {
        // Until a callback is set, the address is dropped.
        if (ask_)
            ask_(url);
    }

  protected:
    // The navigation type and the main-frame flag are ignored, so a typed address, a script's
    // redirect and a frame's load all meet the same rule.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return loads_inside(url);
    }

  private:
    std::function<void(const QUrl&)> ask_;
};

QWebEngineProfile* shared_profile() {
    // Without a storage name the profile is off the record.
    static QWebEngineProfile* const profile = [] {
        // The application object owns the profile, so it must exist before the first call.
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        made->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        refuse_download_links(*made);
        QObject::connect(made, &QWebEngineProfile::downloadRequested, made,
                         [](QWebEngineDownloadRequest* download) {
                             download->cancel();
                             // One handler serves every view on the profile, so the request's page
                             // tells which browser gets the address; a download without a
                             // `WebPage` is cancelled and reported to nobody.
                             if (const auto* page = dynamic_cast<WebPage*>(download->page()))
                                 page->ask(download->url());
                         });
        return made;
    }();
    return profile;
}

class WebBrowserView : public WebBrowserPart {
  public:
    explicit WebBrowserView(WebBrowser& browser) : view_(new QWebEngineView(&browser)) {
        page_ = new WebPage(shared_profile(), view_);
        view_->setPage(page_);
        // The request is never given a page to open in, so no window appears and only its address
        // goes on.
        QObject::connect(page_, &QWebEnginePage::newWindowRequested, view_,
                         [page = page_](QWebEngineNewWindowRequest& request) {
                             page->ask(request.requestedUrl());
                         });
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
        // A page that already has a web channel keeps it, and the later `take` is discarded,
        // whereas `send_outside_to` replaces the earlier callback.
        if (!page_->webChannel())
            install_page_click_bridge(*page_, *view_, std::move(take));
    }

    void send_outside_to(std::function<void(const QUrl&)> ask) override {
        page_->send_outside_to(std::move(ask));
    }

  private:
    QWebEngineView* const view_;
    WebPage* page_;
};

} // namespace

void refuse_download_links(QWebEngineProfile& profile) {
    // The profile owns the handler, which therefore lasts as long as requests can reach it.
    profile.installUrlSchemeHandler(download_link_scheme, new RefuseDownloadLinks(&profile));
}

std::unique_ptr<WebBrowserPart> make_web_browser_part(WebBrowser& browser) {
    return std::make_unique<WebBrowserView>(browser);
}

} // namespace platform

#pragma once

#include "platform/web/clicked_links.h"
#include "platform/web/page_click.h"
#include "platform/web/web_addresses.h"
#include "platform/widgets/control.h"

#include <QString>
#include <QUrl>
#include <memory>

class QWebEngineView;

namespace platform {

// What the web engine needs before the application object exists, of what
// can be set without loading it: contexts shared between its views, no
// OpenGL for the X display where no graphics card draws it, and Chromium's
// sandbox off when the program runs as root, where Chromium refuses to start
// with it. The engine itself is loaded with the first view that is used.
void prepare_web_engine();

class WebBrowserPart;

// The embedded web browser: a view of web pages at the control's full size.
// Pages get nothing of the host but the click report of the pages of the
// one site the host trusts. Only http, https and about:blank load inside.
// Nothing else reaches the desktop but a link the learner really clicked on
// a page of that site: the client's own download links ("qodl:") go to the
// desktop's link handler, and a link that opens a new window or a download
// to the desktop's browser; timers, navigations of scripts, windows a script
// opens and third-party frames hand over nothing, and every other address is
// refused. Pages reach the service named by `set_service_site`
// (`service_site.h`) and no other server. All views of a program share one
// profile that writes neither cookies nor cache to disk. The engine's view
// is made at the first navigation, so a browser never navigated (a page of
// the service while offline) neither loads the engine nor wakes the program.
class WebBrowser : public Control {
    Q_OBJECT
  public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Starts loading the address and returns at once.
    void navigate(const QString& address);
    // The address of the page shown; empty before the first navigation.
    QString address() const;

    // From now on the learner's left clicks on the pages of one site (the
    // scheme, host and port of `site`, the service's) count, while the view
    // shows a page of that site: they are reported through `clicked`, and a
    // link so clicked may leave the view. Clicks in pages and frames of any
    // other site count for nothing, and a view never given a site hands
    // nothing to the desktop.
    void trust_clicks_from(const QUrl& site);

    // Makes the engine's view if no navigation made it yet.
    QWebEngineView* view();

  signals:
    void load_finished(bool ok);
    void clicked(const platform::PageClick& click);

  private:
    WebBrowserPart& part();
    void report(const QVariantMap& report);

    std::unique_ptr<WebBrowserPart> part_;
    QUrl site_;
    // Download links never load inside; web links leave only as a new
    // window or a download.
    ClickedLinks links_{is_download_link};
};

} // namespace platform

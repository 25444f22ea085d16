#pragma once

#include "platform/control.h"
#include "platform/page_click.h"

#include <QString>
#include <QUrl>
#include <memory>

class QWebEngineView;

namespace platform {

// What the web engine needs before the application object exists, of what
// can be set without loading it: contexts shared between its views, no
// OpenGL for the X display where no graphics card draws it, and Chromium's
// sandbox off when the program runs as root, where Chromium refuses to start
// with it. The engine itself is loaded with the first view.
void prepare_web_engine();

class WebBrowserPart;

// The embedded web browser: a view of web pages at the control's full size.
// Pages get nothing of the host but, where the host asks for it, the click
// report of one site's pages. Only http, https and about:blank load inside;
// new windows and downloads go to the desktop's browser, the client's own
// download links ("qodl:") to the desktop's link handler, and every other
// address is refused. Pages reach the service named by `set_service_site`
// (`service_site.h`) and no other server. All views of a program share one
// profile that writes neither cookies nor cache to disk.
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
    // scheme, host and port of `site`) are reported through `clicked`, while
    // the view shows a page of that site; clicks in pages and frames of any
    // other site report nothing. A view never given a site gives its pages no
    // bridge at all.
    void report_clicks_from(const QUrl& site);

    QWebEngineView* view() const;

  signals:
    void load_finished(bool ok);
    void clicked(const platform::PageClick& click);

  private:
    void report(const QVariantMap& report);

    const std::unique_ptr<WebBrowserPart> part_;
    QUrl site_;
};

} // namespace platform

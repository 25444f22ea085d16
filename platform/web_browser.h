#pragma once

#include "platform/control.h"

#include <QString>

class QWebEngineView;

namespace platform {

// What the web engine needs before the application object exists: contexts
// shared between its views where a graphics card draws them, software
// drawing where none does, and Chromium's sandbox off when the program runs
// as root, where Chromium refuses to start with it.
void prepare_web_engine();

// The embedded web browser: a view of web pages at the control's full size.
// Pages get nothing of the host. Only http, https and about:blank load inside;
// new windows and downloads go to the desktop's browser, the client's own
// download links ("qodl:") to the desktop's link handler, and every other
// address is refused. All views of a program share one profile that writes
// neither cookies nor cache to disk.
class WebBrowser : public Control {
    Q_OBJECT
  public:
    explicit WebBrowser(QWidget* parent = nullptr);

    // Starts loading the address and returns at once.
    void navigate(const QString& address);
    // The address of the page shown; empty before the first navigation.
    QString address() const;

  signals:
    void load_finished(bool ok);

  private:
    QWebEngineView* view_;
};

} // namespace platform

#pragma once

#include "platform/widgets/control.h"

namespace platform {
class WebBrowser;
}

// A page of the main window that shows a page of the service in a web
// browser kept at the page's full size. It shows nothing until navigated.
class control_mainwebpage : public platform::Control {
    Q_OBJECT
  public:
    explicit control_mainwebpage(QWidget* parent);

    // Asks the browser to go to the address; does not wait for the page.
    int gotourl(const QString& strurl);
    void of_resize();
    // The pages have no texts or skin pictures of their own.
    void languagechanged() {}
    void interfacechanged() {}

    // The address the browser shows; empty while the page was never navigated.
    QString address() const;

    platform::WebBrowser* const ole_1;

  protected:
    void size_message() override;
    void showEvent(QShowEvent* event) override;
};

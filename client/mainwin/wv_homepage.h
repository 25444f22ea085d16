#pragma once

#include "platform/window.h"

class control_mainwebpage;

// The service's home page in a window of its own; it goes to the site's base
// address each time it opens. One instance: opening it again brings it to
// the front.
class wv_homepage : public platform::Window {
    Q_OBJECT
  public:
    wv_homepage();

    int gotourl(const QString& strurl);

    control_mainwebpage* const ole_1;

  protected:
    void open() override;
    void resizeEvent(QResizeEvent* event) override;
};

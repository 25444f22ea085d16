#pragma once

#include "platform/window.h"

namespace platform {
class LessonPageView;
}

// The viewer of a result page of the text tools: a window of its own with
// the page view filling it. Every analysis and every dictionary search opens
// one more, so several can be open at once.
class wv_web : public platform::Window {
    Q_OBJECT
  public:
    wv_web();

    // Loads the local page `url`; 1.
    int gotourl(const QString& url);

    platform::LessonPageView* const ole_1;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Opens a new viewer on the page; the viewer, which closes itself.
wv_web* open_result_page(const QString& address);

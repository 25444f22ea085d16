#pragma once

#include "platform/control.h"

class control_interface;
namespace platform {
class LessonPageView;
struct PageClick;
} // namespace platform

// The lesson page view: the page inside a skinned frame, inset 37 units
// left and right and 28 above and below. A left click on the page passes
// its selected text, or the element it concerns, to the study window; a
// right press on a text selection opens the lesson text menu. Both wait for
// the first page to complete; after that they stay on for the view's life.
class control_studyweb : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studyweb(QWidget* parent);

    void of_resize();
    void interfacechanged();

    bool m_isdocreadfinished = false;

    platform::LessonPageView* const ole_web;
    control_interface* const uo_1;

  protected:
    void size_message() override { of_resize(); }

  private:
    void documentcomplete();
    void clicked(const platform::PageClick& click);
    void rbuttondown(const platform::PageClick& click);
};

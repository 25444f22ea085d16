#pragma once

#include "platform/widgets/control.h"

class control_interface;
namespace platform {
class LessonPageView;
struct PageClick;
struct PageElement;
} // namespace platform

// The lesson page view: the page inside a skinned frame, inset 37 units
// left and right and 28 above and below. A left click on the page reports
// its selected text, or the element it concerns; a right press on a text
// selection asks for the lesson text menu. Both wait for the first page to
// complete; after that they stay on for the view's life. The study window
// takes the reports, so the view knows nothing of it.
class control_studyweb : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studyweb(QWidget* parent);

    void of_resize();
    void interfacechanged();

    bool m_isdocreadfinished = false;

    platform::LessonPageView* const ole_web;
    control_interface* const uo_1;

  signals:
    // A left click with a text selection, the empty text included.
    void text_selected(const QString& txt);
    // A left click without selected text: the element it concerns.
    void element_clicked(const platform::PageElement& element);
    // A right press on selected text.
    void text_menu_asked();

  protected:
    void size_message() override { of_resize(); }

  private:
    void documentcomplete();
    void clicked(const platform::PageClick& click);
    void rbuttondown(const platform::PageClick& click);
};

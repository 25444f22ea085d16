#pragma once

#include "platform/widgets/window.h"

namespace platform {
class Timing;
class WebBrowser;
} // namespace platform

// The online talk window: the service's talk page of the open lesson in a
// framed window of its own, which the study window owns. A press on its top
// band drags it and one on its bottom-right corner sizes it. It docks at the
// top of the screen: losing activation with its top less than 400 units from
// the top of the screen, it slides up until only its bottom 10 units are
// left on the screen, and the pointer on that strip (frame included) slides
// it back to where it was and gives it the focus. Where the platform does not
// let programs place their windows, it stays where it is.
class wsdy_onlinechat : public platform::Window {
    Q_OBJECT
  public:
    wsdy_onlinechat();

    // Loads the talk page of lesson `m_lessonid`; the folder is not used. 1.
    int setlessondir(const QString& m_lessondir, const QString& m_lessonid);
    // True starts the slide out of sight, false the slide back. 1 when it
    // started one; 0 when the window already slides or lies that way, or
    // cannot be moved.
    int of_hide(bool is_h);
    void of_resize();
    // The window has no texts or pictures of its own.
    void interfacechanged() {}
    void languagechanged() {}

    // The window's top edge and outer height in layout units, as the slide
    // sees them.
    int window_y() const;
    int window_height() const;

    platform::WebBrowser* const ole_2;
    // The slide, a tick every 10 ms while it runs.
    platform::Timing* const timing_1;
    // Out of sight, looks for the pointer over what is left on the screen.
    platform::Timing* const timing_pointer;

    // From the start of a slide out until the start of a slide back.
    bool m_ishide = false;
    // Where the window was when it last started to slide out.
    int m_y = 0;

  protected:
    void open() override;
    void mousemove(const platform::MouseMessage& message) override;
    void mousedown(const platform::MouseMessage& message) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void slide();
    void set_window_y(int y);
    void watch_pointer();

    QString m_pointer;
    // The last y the slide set, kept in units: a pixel holds four of them.
    int m_slid_y = 0;
};

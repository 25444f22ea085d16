#pragma once

#include "client/controls/skinned_window.h"
#include "platform/web/page_address.h"

#include <functional>

class control_interface;
class control_picbutton;
namespace platform {
class LessonPageView;
struct PageClick;
} // namespace platform

// The viewer of a result page of the text tools: a borderless skinned window
// with minimise, maximise and close pictures in its top right corner and the
// page filling the rest. Every analysis and every dictionary search opens one
// more, so several can be open at once. The top band drags the window and a
// double click on it maximises or restores it; the window cannot be sized by
// its edges. Once its page has loaded, a click on a word plays its animation
// through `play_movie` (the study window's tools bar), a click on a speaker
// says its pinyin, and a text selected in the page plays its animation.
class wv_web : public skinned_window {
    Q_OBJECT
  public:
    wv_web();

    // Starts loading the local page `urladdr`; the page's clicks count only
    // once it has loaded.
    void gotourl(const platform::PageAddress& urladdr);

    // Declared from the bottom of the stacking order up.
    control_interface* const uo_face; // the frame
    control_picbutton* const p_close;
    control_picbutton* const p_max;
    control_picbutton* const p_min;
    platform::LessonPageView* const ole_1;
    // Plays the animation of a text; nothing while unset.
    std::function<void(const QString& text)> play_movie;

  protected:
    void open() override;
    void lay_out() override;
    // A press on the band drags the window; nothing sizes it.
    void mousedown(const platform::MouseMessage& message) override;
    // A move over the background only puts the hovered picture back.
    void mousemove(const platform::MouseMessage& message) override;

  private:
    void clicked(const platform::PageClick& click);
};

// Opens a new viewer on the page, whose animations `play_movie` plays; the
// viewer, which closes itself.
wv_web* open_result_page(const platform::PageAddress& address,
                         std::function<void(const QString& text)> play_movie = {});

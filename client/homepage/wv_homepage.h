#pragma once

#include "client/controls/skinned_window.h"

class control_interface;
class control_picbutton;
struct homepage_layout;
namespace platform {
class WebBrowser;
struct PageClick;
} // namespace platform

// The service's home page in a borderless skinned window of its own, which
// the learner drags by its top band, sizes by its bottom-right corner,
// maximises, minimises and closes. It goes to the site's base address each
// time it opens. A click on a marked word of a page of the site has the open
// study window read it aloud or play its animation; nothing else of the
// host reaches the pages. One instance: opening it again brings it to the
// front.
class wv_homepage : public skinned_window {
    Q_OBJECT
  public:
    wv_homepage();

    // Forgets that a page had completed and starts loading the address.
    void gotourl(const QString& urladdr);

    // Declared from the bottom of the stacking order up.
    control_interface* const uo_face;
    platform::WebBrowser* const ole_1;
    control_picbutton* const p_min;
    control_picbutton* const p_max;
    control_picbutton* const p_close;

    // Whether the page has completed since the last gotourl.
    bool m_isdocreadfinished = false;

  protected:
    void open() override;
    void lay_out() override;

  private:
    void place(const homepage_layout& l);
    void clicked(const platform::PageClick& click);
};

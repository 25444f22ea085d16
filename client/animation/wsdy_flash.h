#pragma once

#include "client/controls/skinned_window.h"
#include "platform/widgets/movie_player.h"

class control_interface;
class control_picbutton;
class control_progressbar;
struct flash_layout;
namespace platform {
class Timing;
}

// The full-size animation player: one movie large in a borderless skinned
// window, with a seek slider and play, stop and full-size buttons under it.
// The top band drags the window and the bottom-right corner sizes it;
// maximised, the movie and the slider fill the screen, and a double click
// on the movie brings the normal view back.
class wsdy_flash : public skinned_window {
    Q_OBJECT
  public:
    explicit wsdy_flash(platform::MovieClock clock = {});

    // Loads the movie file whole, so the caller may delete it at once, and
    // follows it with the slider; a missing file hides the player. 1.
    int play(const QString& m_filename);
    void languagechanged();
    void interfacechanged();

    // Declared from the bottom of the stacking order up.
    control_interface* const uo_1; // the frame
    control_picbutton* const p_min;
    control_picbutton* const p_max;
    control_picbutton* const p_close;
    control_picbutton* const p_1; // play
    control_picbutton* const p_2; // stop
    control_picbutton* const p_3; // full size
    platform::MoviePlayer* const ole_1;
    control_progressbar* const htb_1;
    platform::Timing* const timing_1;

  protected:
    void open() override;
    // A move over the background also puts the hovered skinned button back.
    void mousemove(const platform::MouseMessage& message) override;
    void lay_out() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(const flash_layout& l);
};

#pragma once

#include "client/sidepanel/animation_lookup.h"
#include "platform/widgets/control.h"
#include "platform/widgets/movie_player.h"

class control_interface;
class control_picbutton;
class control_progressbar;
namespace platform {
class Timing;
}

// The animation page at the top of the side panel: a movie player with a
// seek slider and the play, stop, full-size, switch and writing-pad buttons.
// It plays movie files of the lesson, and the stroke-order and word movies
// of a text taken out of the dictionary archives. The panel reads its
// visibility, y and height and sets its width; the page never changes its
// own size or visibility.
class control_studyflash : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studyflash(QWidget* parent, platform::MovieClock clock = {});

    // Plays the movie file; 1, or 0 when it does not exist (nothing changes).
    int moviefile(const QString& fname);
    // Loads the movie whole, sets the slider to its frames and starts the
    // frame timer; 1. The caller may delete the file at once.
    int of_play(const QString& fname);
    // The stroke order of the text's first character; 1.
    int movieword(const QString& txt);
    // The word movie of the text; 0 for a blank text or a row without id,
    // else 1.
    int movieword2(const QString& tword);
    void languagechanged() {}
    void interfacechanged();
    void of_resize();

    // Declared from the bottom of the stacking order up: the frame behind,
    // the slider in front.
    control_interface* const uo_1; // the frame
    platform::MoviePlayer* const ole_1;
    control_picbutton* const p_4; // play
    control_picbutton* const p_2; // stop
    control_picbutton* const p_3; // full size
    control_picbutton* const p_6; // stroke order / word movie
    control_picbutton* const p_5; // writing pad
    control_progressbar* const htb_1;
    platform::Timing* const timing_1;
    animation_indexes dw_indexes; // dw_3 and dw_4

    QString curfilename;
    int isfile = 0; // 0 a file given, 1 a stroke order, 2 a word movie
    QString chinese_write_filename;

  protected:
    void size_message() override { of_resize(); }

  private:
    void p_6_clicked();
    void p_3_clicked();
};

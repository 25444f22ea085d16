/*
 * Plays one movie at a time and remembers in isfile and curfilename what it was, so that the
 * switch and full-size buttons can find it again. Each source ends in of_play, which loads the
 * player and fits the slider to it. curfilename is a path while isfile is 0 but a character once a
 * stroke order has played, since extracted files are deleted straight after loading. The
 * constructor ties player, slider and timer together: the slider seeks, the timer moves the thumb.
 */
#include "client/sidepanel/control_studyflash.h"

#include "client/animation/movie_seek.h"
#include "client/animation/wsdy_flash.h"
#include "client/app/globals.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_progressbar.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "platform/core/files.h"
#include "platform/core/timing.h"
#include "platform/widgets/runtime_color.h"

namespace {

constexpr long stroke_movie_backcolor = rgb_color(239, 239, 239);
// The thumb follows a playing movie this often (the full-size window's, 0.1).
constexpr double follow_seconds = 0.4;

control_picbutton* picture_button(QWidget* parent, const QString& picture, int x) {
    // of_resize later replaces the y given here, so only the x lasts, and for p_5 not even that.
    auto* button = skin_picbutton(parent, picture, {x, 492, 146, 76});
    button->set_originalsize(false);
    return button;
}

} // namespace

control_studyflash::control_studyflash(QWidget* parent, platform::MovieClock clock)
    : platform::Control(parent), uo_1(new control_interface(this, QStringLiteral("sdyfls"))),
      ole_1(new platform::MoviePlayer(this, std::move(clock))),
      p_4(picture_button(this, QStringLiteral("pbtstdyplay"), 18)),
      p_2(picture_button(this, QStringLiteral("pbtstdystop"), 165)),
      p_3(picture_button(this, QStringLiteral("pbtstdyfull"), 306)),
      p_6(picture_button(this, QStringLiteral("pbtstdyconvert"), 448)),
      p_5(picture_button(this, QStringLiteral("pbtstdywrite"), 622)),
      htb_1(new control_progressbar(this)), timing_1(new platform::Timing(this)) {
    setObjectName(QStringLiteral("control_studyflash"));
    set_backcolor(button_face_color);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->set_unit_geometry({41, 36, 539, 360});
    htb_1->setObjectName(QStringLiteral("htb_1"));
    htb_1->set_unit_geometry({9, 432, 581, 44});
    p_4->setObjectName(QStringLiteral("p_4"));
    p_2->setObjectName(QStringLiteral("p_2"));
    p_3->setObjectName(QStringLiteral("p_3"));
    p_6->setObjectName(QStringLiteral("p_6"));
    p_5->setObjectName(QStringLiteral("p_5"));

    connect(htb_1, &control_progressbar::event_position, this,
            [this] { seek_movie(*ole_1, *htb_1); });
    connect(timing_1, &platform::Timing::timer, this, [this] { follow_movie(*ole_1, *htb_1); });
    follow_movie_while_it_plays(*ole_1, *htb_1, *timing_1, follow_seconds);
    connect(p_4, &control_picbutton::clicked, ole_1, &platform::MoviePlayer::play);
    connect(p_2, &control_picbutton::clicked, ole_1, &platform::MoviePlayer::stop);
    connect(p_3, &control_picbutton::clicked, this, &control_studyflash::p_3_clicked);
    connect(p_6, &control_picbutton::clicked, this, &control_studyflash::p_6_clicked);
    connect(p_5, &control_picbutton::clicked, this, [] { studytree_study_calls().open_write(); });

    // The panel places the page at its own size.
    set_unit_geometry({0, 0, 841, 664});
    // The indexes are in place before any lookup can come; the start movie goes last because
    // moviefile touches the player, the slider and p_6.
    load_animation_indexes(dw_indexes);
    moviefile(getapphelpdir() + QStringLiteral("stdy_flash.swf"));
}

int control_studyflash::moviefile(const QString& fname) {
    if (fname.isEmpty() || !file_exists(fname))
        return 0;
    curfilename = fname;
    of_play(fname);
    isfile = 0;
    // The switch needs a character to look up, and a movie file gives it none.
    p_6->hide();
    return 1;
}

int control_studyflash::of_play(const QString& fname) {
    ole_1->load_movie(fname);
    // The thumb goes back to 0 before the maximum changes, so a position from a longer movie is
    // not left past the new end.
    htb_1->setposition(0);
    htb_1->setmaxposition(ole_1->total_frames());
    return 1;
}

int control_studyflash::movieword(const QString& txt) {
    // extract_stroke_animation leaves this test to its caller; without the archive the switch
    // button keeps its state too.
    if (!file_exists(animation_resource(write_file)))
        return 1;
    const QString c = txt.left(1);
    const QString extracted = extract_stroke_animation(dw_indexes, c, &chinese_write_filename);
    // When nothing was extracted, the movie, curfilename and isfile stay as they were, though
    // chinese_write_filename may already hold the row's entry name.
    if (!extracted.isEmpty()) {
        ole_1->set_background_color(runtime_color(stroke_movie_backcolor));
        of_play(extracted);
        curfilename = c;
        isfile = 1;
        file_delete(extracted);
    }
    // Decided by the word index alone, whether or not a stroke order was found.
    p_6->setVisible(find_animation(dw_indexes.dw_movielist, c) > 0);
    return 1;
}

int control_studyflash::movieword2(const QString& tword) {
    QString extracted;
    const int result = extract_word_animation(dw_indexes, tword, &extracted);
    if (!extracted.isEmpty()) {
        of_play(extracted);
        file_delete(extracted);
        // curfilename is left alone, so after a switch from the stroke order of 你 the next click
        // finds 你 again.
        isfile = 2;
    }
    return result;
}

void control_studyflash::p_6_clicked() {
    // With isfile 0 neither branch runs, since curfilename is then a path.
    if (isfile == 1)
        movieword2(curfilename);
    else if (isfile == 2)
        movieword(curfilename);
}

// The full-size window opens first and stays open whatever the lookup finds;
// the page's player stops only when the window got the movie.
void control_studyflash::p_3_clicked() {
    if (curfilename.trimmed().isEmpty())
        return;
    wsdy_flash* full = window_open<wsdy_flash>();
    QString extracted;
    if (isfile == 0) {
        full->play(curfilename);
        ole_1->stop();
        return;
    }
    if (isfile == 1) {
        if (!file_exists(animation_resource(write_file)))
            return;
        extracted = extract_stroke_animation(dw_indexes, curfilename, &chinese_write_filename);
    } else if (isfile == 2) {
        // The result is not needed here: the path stays empty whenever there is no movie.
        extract_word_animation(dw_indexes, curfilename, &extracted);
    }
    if (extracted.isEmpty())
        return;
    // The window has to take the movie before the extracted copy is deleted.
    full->play(extracted);
    file_delete(extracted);
    ole_1->stop();
}

void control_studyflash::interfacechanged() {
    set_backcolor(g_interfacebackcolor);
    uo_1->interfacechanged();
    htb_1->set_backcolor(rgb_color(122, 151, 189));
    htb_1->set_colors(rgb_color(104, 124, 144), rgb_color(47, 60, 76), rgb_color(162, 195, 225));
}

void control_studyflash::of_resize() {
    const int w = unit_width();
    const int h = unit_height();
    UnitRect slider = htb_1->unit_geometry();
    // In a page 777 by 588 the slider, 44 high above buttons 76 high, lands at 588 - 44 - 76 - 40
    // = 428, and its width is 777 - 2 * 9 = 759.
    slider.y = h - slider.height - p_4->unit_height() - 40;
    slider.width = w - 2 * slider.x;
    htb_1->set_unit_geometry(slider);
    uo_1->set_unit_size(w, h);
    UnitRect player = ole_1->unit_geometry();
    player.width = w - 2 * player.x;
    // The player fills the room above the slider, here 428 - 36 - 20 = 372, so the slider's y has
    // to be worked out first.
    player.height = slider.y - player.y - 20;
    ole_1->set_unit_geometry(player);
    p_5->set_unit_position(w - p_5->unit_width() - 30, p_5->unit_y());
    const int buttons_y = h - p_4->unit_height() - 15;
    for (control_picbutton* button : {p_4, p_2, p_3, p_5, p_6})
        button->set_unit_position(button->unit_x(), buttons_y);
}

#include "moc_control_studyflash.cpp"

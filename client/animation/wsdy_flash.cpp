/*
 * Runs a borderless movie window with caption buttons, play and stop buttons and a seek slider.
 * play() loads a file and gives the slider the movie's frame count, after which slider and player
 * drive each other through the movie_seek functions. The play and stop buttons act on the player
 * alone, and its state changes start and stop the timer that moves the thumb. lay_out() fits the
 * controls to the window: every one in the normal state, just the player and the slider when
 * maximised.
 */
#include "client/animation/wsdy_flash.h"

#include "client/animation/flash_layout.h"
#include "client/animation/movie_seek.h"
#include "client/app/settings.h"
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_progressbar.h"
#include "platform/core/files.h"
#include "platform/core/timing.h"
#include "platform/widgets/runtime_color.h"

#include <QEvent>

namespace {

// caption marks the three window buttons, which get an empty sound title and the link pointer; the
// player buttons keep what skin_picbutton gave them.
control_picbutton* picture_button(QWidget* parent, const QString& picture, const UnitRect& place,
                                  bool caption) {
    auto* button = skin_picbutton(parent, picture, place);
    if (caption)
        button->m_soundfiletitle.clear();
    button->set_originalsize(false);
    button->setObjectName(picture);
    if (caption)
        button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

} // namespace

wsdy_flash::wsdy_flash(platform::MovieClock clock)
    : uo_1(new control_interface(this, QStringLiteral("wflash"))),
      p_min(picture_button(this, QStringLiteral("stdymin"), designed_flash_layout().p_min, true)),
      p_max(picture_button(this, QStringLiteral("stdymax"), designed_flash_layout().p_max, true)),
      p_close(
          picture_button(this, QStringLiteral("stdyclose"), designed_flash_layout().p_close, true)),
      p_1(picture_button(this, QStringLiteral("pbtfplay"), designed_flash_layout().p_1, false)),
      p_2(picture_button(this, QStringLiteral("pbtfstop"), designed_flash_layout().p_2, false)),
      p_3(picture_button(this, QStringLiteral("pbtffull"), designed_flash_layout().p_3, false)),
      ole_1(new platform::MoviePlayer(this, std::move(clock))),
      htb_1(new control_progressbar(this)), timing_1(new platform::Timing(this)) {
    setObjectName(QStringLiteral("wsdy_flash"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_backcolor(rgb_color(0, 0, 0));
    ole_1->setObjectName(QStringLiteral("ole_1"));
    htb_1->setObjectName(QStringLiteral("htb_1"));
    place(designed_flash_layout());
    // uo_1 spans the whole design, so its rectangle also serves as the window's starting size.
    set_unit_geometry(*this, designed_flash_layout().uo_1);

    // Double clicks on the player go to it first and not to this window, so a filter catches them.
    ole_1->installEventFilter(this);
    // The slider's event seeks, while follow_movie() raises no seek, so this connection and the
    // timer's form no loop.
    connect(htb_1, &control_progressbar::event_position, this,
            [this] { seek_movie(*ole_1, *htb_1); });
    connect(timing_1, &platform::Timing::timer, this, [this] { follow_movie(*ole_1, *htb_1); });
    follow_movie_while_it_plays(*ole_1, *htb_1, *timing_1, 0.1);
    connect(p_1, &control_picbutton::clicked, ole_1, &platform::MoviePlayer::play);
    connect(p_2, &control_picbutton::clicked, ole_1, &platform::MoviePlayer::stop);
    connect(p_3, &control_picbutton::clicked, this, &wsdy_flash::toggle_maximised);
    connect(p_max, &control_picbutton::clicked, this, &wsdy_flash::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
}

void wsdy_flash::open() {
    interfacechanged();
    languagechanged();
    setWindowTitle(QStringLiteral("Morivanta Player"));
    platform::center_on_screen(*this);
}

void wsdy_flash::languagechanged() {
    p_1->setToolTip(getlanguagevalue("WFLASH", "cb_play"));
    p_2->setToolTip(getlanguagevalue("WFLASH", "cb_stop"));
    p_3->setToolTip(getlanguagevalue("WFLASH", "cb_fullscreen"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_max->setToolTip(getlanguagevalue("WINDOW", "pbtMax"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
}

void wsdy_flash::interfacechanged() {
    uo_1->interfacechanged();
}

int wsdy_flash::play(const QString& m_filename) {
    // An empty name or a missing file hides the player and leaves the slider's range as it was;
    // the result is 1 either way.
    if (m_filename.isEmpty() || !file_exists(m_filename)) {
        ole_1->hide();
        return 1;
    }
    ole_1->load_movie(m_filename);
    // Read after loading, so that the range fits this movie and seek_movie() can use a slider
    // position as a frame number.
    htb_1->setmaxposition(ole_1->total_frames());
    ole_1->show();
    return 1;
}

void wsdy_flash::place(const flash_layout& l) {
    p_min->set_unit_geometry(l.p_min);
    p_max->set_unit_geometry(l.p_max);
    p_close->set_unit_geometry(l.p_close);
    uo_1->set_unit_geometry(l.uo_1);
    ole_1->set_unit_geometry(l.ole_1);
    htb_1->set_unit_geometry(l.htb_1);
    p_1->set_unit_geometry(l.p_1);
    p_2->set_unit_geometry(l.p_2);
    p_3->set_unit_geometry(l.p_3);
}

// Maximised, the player covers the buttons; minimised, nothing moves.
void wsdy_flash::lay_out() {
    // Tested first, since Qt can report a minimised window as maximised too.
    if (isMinimized())
        return;
    const UnitRect client = unit_geometry(*this);
    if (isMaximized()) {
        // At a height of 1608 the player takes 0 to 1544 and the slider the 64 units below it.
        const flash_maximised l = lay_out_maximised_flash(client.width, client.height);
        ole_1->set_unit_geometry(l.ole_1);
        htb_1->set_unit_geometry(l.htb_1);
        ole_1->raise();
        htb_1->raise();
    } else {
        // Works every place out again from the window's size, so nothing of the normal state has
        // to be remembered while maximised.
        place(lay_out_flash_window(client.width, client.height));
        htb_1->raise();
    }
}

void wsdy_flash::mousemove(const platform::MouseMessage& message) {
    con_clear_button_movefocus();
    skinned_window::mousemove(message);
}

bool wsdy_flash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ole_1 && event->type() == QEvent::MouseButtonDblClick)
        platform::run_script(QStringLiteral("wsdy_flash.ole_1.doubleclicked"),
                             [this] { toggle_maximised(); });
    // The double click is passed on after the toggle, so the base class still decides whether the
    // player gets it.
    return skinned_window::eventFilter(watched, event);
}

#include "moc_wsdy_flash.cpp"

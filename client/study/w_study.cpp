/*
 * Assembles the study window and keeps its parts in place. The constructor makes the caption
 * buttons, the side panel and the skin face; open() adds the client window with the page and the
 * tools bar, connects their signals and then applies texts and colours. languagechanged() and
 * interfacechanged() use the client window unchecked, so they must not run before open() has made
 * it, while lay_out() just returns without it.
 */
#include "client/study/w_study.h"

#include "client/animation/w_write.h"
#include "client/animation/wsdy_flash.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/wf_partact_select.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/control_studyweb.h"
#include "client/study/study_exercise_calls.h"
#include "client/study/study_homepage_calls.h"
#include "client/study/study_layout.h"
#include "client/study/study_sidepanel_calls.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/widgets/runtime_color.h"

namespace {

control_picbutton* caption_button(QWidget* parent, const QString& picture, const UnitRect& place) {
    auto* button = skin_picbutton(parent, picture, place);
    button->m_soundfiletitle.clear();
    button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

} // namespace

w_study::w_study()
    : p_min(caption_button(this, QStringLiteral("stdymin"), designed_study_layout().p_min)),
      p_max(caption_button(this, QStringLiteral("stdymax"), designed_study_layout().p_max)),
      p_close(caption_button(this, QStringLiteral("stdyclose"), designed_study_layout().p_close)),
      uo_left(new control_studytree(this)),
      uo_face(new control_interface(this, QStringLiteral("stdyface"))) {
    setObjectName(QStringLiteral("w_study"));
    install_study_exercise_calls();
    install_study_homepage_calls();
    install_study_sidepanel_calls();
    // With the system frame go its caption buttons, so p_min, p_max and p_close take over their
    // work.
    setWindowFlag(Qt::FramelessWindowHint);
    // Made last, the face would lie over its siblings, so it goes to the bottom; disabled, it
    // handles no mouse input itself.
    uo_face->lower();
    uo_face->setEnabled(false);
    uo_left->set_unit_geometry(designed_study_layout().uo_left);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(p_max, &control_picbutton::clicked, this, &w_study::toggle_maximised);
    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    set_unit_geometry(*this, designed_study_layout().uo_face);
}

void w_study::open() {
    wsdy_clients* clients = window_open<wsdy_clients>(this);
    // The corner lies 10 units right of the side panel and 10 above its top: a panel at x 50, y
    // 100 and 900 wide gives 960, 90. It must be set before lay_out(), which passes it on at every
    // call.
    m_clientsplace = {uo_left->unit_x() + uo_left->unit_width() + 10, uo_left->unit_y() - 10};
    set_unit_position(*clients, m_clientsplace.x(), m_clientsplace.y());
    setWindowState(Qt::WindowMaximized);
    lay_out();
    // These repeat the client window's own pointers and are null until here, so selecting text,
    // printing and setting a lesson all need an opened window.
    uo_1 = clients->uo_1;
    uo_web = clients->uo_web;
    // The page view's clicks come to this window.
    connect(uo_web, &control_studyweb::text_selected, this, &w_study::setcurrentselecttext);
    connect(uo_web, &control_studyweb::element_clicked, this, &w_study::clickhtmlobject);
    connect(uo_web, &control_studyweb::text_menu_asked, this, &w_study::open_text_menu);
    // The tools bar reads aloud and plays animations through this window.
    connect(uo_1, &uo_temp_tool::readtxt, this, &w_study::of_readtxt);
    connect(uo_1, &uo_temp_tool::movie, this, &w_study::wleft_playflashword);
    // The tools bar keeps this callback, so it holds a weak pointer: once the study window is gone
    // the answer is false.
    uo_1->traditional_shown = [study = QPointer<w_study>(this)] {
        return study && study->getcontentshowstate(traditional_switch);
    };
    languagechanged();
    interfacechanged();
}

void w_study::languagechanged() {
    // Kept apart from the window title because setcurrentlesson() builds on it, as in title_text +
    // " - [Greetings]".
    title_text = getlanguagevalue("WSTUDY", "WSTUDY_Title");
    setWindowTitle(title_text);
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_max->setToolTip(getlanguagevalue("WINDOW", "pbtMax"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
    global_window<wsdy_clients>()->languagachanged();
    uo_left->languagechanged();
    // These three windows may not be open, so each is looked up and passed over when absent.
    if (w_write* pad = global_window<w_write>())
        pad->languagechanged();
    if (wsdy_flash* flash = global_window<wsdy_flash>())
        flash->languagechanged();
    if (wf_partact_select* chooser = global_window<wf_partact_select>())
        chooser->languagechanged();
}

void w_study::interfacechanged() {
    // The colour is read from the global at each call, so the global must hold the new skin colour
    // first.
    set_background_color(*this, g_interfacebackcolor);
    uo_face->set_backcolor(g_interfacebackcolor);
    uo_face->interfacechanged();
    global_window<wsdy_clients>()->interfacechanged();
    uo_left->interfacechanged();
}

// Minimised, nothing moves; the client area keeps its region otherwise.
void w_study::lay_out() {
    wsdy_clients* clients = global_window<wsdy_clients>();
    if (isMinimized() || !clients)
        return;
    // The layout is worked out in units, not pixels, from the window's present size and the fixed
    // corner.
    const UnitRect client = unit_geometry(*this);
    const study_layout l =
        lay_out_study_window(client.width, client.height, m_clientsplace.x(), m_clientsplace.y());
    place_in_layout(*p_close, l.p_close);
    place_in_layout(*p_max, l.p_max);
    place_in_layout(*p_min, l.p_min);
    place_in_layout(*uo_face, l.uo_face);
    // The corner does not move, so a small window can leave less than no room here; a negative
    // size must not reach the widget.
    set_unit_geometry(*clients, without_negative_size(l.wsdy_clients));
    place_in_layout(*uo_left, l.uo_left);
}

#include "moc_w_study.cpp"

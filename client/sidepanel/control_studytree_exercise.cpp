/*
 * Runs the exercise page's clock and passes its three buttons on to the open exercise window. A
 * one-second timer adds to m_jishiqi, and the time is then written out again from that count, so
 * the count is the only state behind the display. Showing the page or restarting sets it to zero,
 * while hiding the page or finishing the answers only stops the timer. The window is looked up at
 * each click and never kept, so the page holds no pointer that could outlive it.
 */
#include "client/sidepanel/control_studytree_exercise.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/text_fit.h"
#include "client/page_exercises/wf_exercise.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/runtime_color.h"

namespace {

control_button* page_button(QWidget* page, const char* name, const UnitRect& place,
                            const QString& caption) {
    return placed(
        new control_button(page, {.button_text = caption, .mouse_downx = 16, .mouse_upx = 10}),
        name, place);
}

} // namespace

// For example, 5025 seconds give 5025 / 3600 = 1 hour, 83 % 60 = 23 minutes and 5025 % 60 = 45
// seconds, so "01:23:45". Two digits are a minimum width: 360000 gives "100:00:00".
QString elapsed_time_text(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

control_studytree_exercise::control_studytree_exercise(QWidget* parent)
    : control_studytree_sidepage(parent),
      p_log(placed(new platform::PictureControl(this), "p_log", {46, 56, 585, 196})),
      p_2(placed(new platform::PictureControl(this), "p_2", {41, 284, 146, 128})),
      st_1(placed(new platform::StaticText(this), "st_1", {201, 308, 457, 84})),
      uo_1(page_button(this, "uo_1", {55, 472, 631, 92}, QStringLiteral("答题完毕"))),
      uo_2(page_button(this, "uo_2", {55, 572, 631, 92}, QStringLiteral("重新开始"))),
      p_1(placed(new control_picbutton(this, {.m_buttonpic = QStringLiteral("pbtback"),
                                              .m_soundfiletitle = QString(),
                                              .m_ismovefocus = true}),
                 "p_1", {503, 716, 197, 116})),
      timing_1(new platform::Timing(this)) {
    st_1->set_textcolor(rgb_color(255, 255, 255));
    st_1->setEnabled(false);
    // Fills the label from the zero count, so it isn't blank before the clock first starts.
    show_time();
    p_1->set_originalsize(false);
    p_1->set_pointer(QStringLiteral("HyperLink!"));
    setTabOrder(uo_1, uo_2);
    connect(uo_1, &control_button::mouseup, this, &control_studytree_exercise::confirm);
    connect(uo_2, &control_button::mouseup, this, &control_studytree_exercise::restart);
    // Only the window is closed here; switching the panel back to the study page follows from that
    // closing.
    connect(p_1, &control_picbutton::clicked, this, [] {
        if (wf_exercise* exercise = global_window<wf_exercise>())
            exercise->close();
    });
    connect(timing_1, &platform::Timing::timer, this, &control_studytree_exercise::tick);
    // Comes last because it sets pictures and colours on controls that must exist by then.
    interfacechanged();
}

void control_studytree_exercise::languagechanged() {
    uo_1->settext(getlanguagevalue("WEXERCISE", "cb_Confirm"));
    uo_2->settext(getlanguagevalue("WEXERCISE", "cb_Restart"));
}

void control_studytree_exercise::interfacechanged() {
    p_log->set_picturename(getinterfacefile(QStringLiteral("wf_exercise_log.bmp")));
    p_2->set_picturename(getinterfacefile(QStringLiteral("clock_small.jpg")));
    set_backcolor(sidepage_color);
    // The label paints a background of its own, so it has to follow the page's colour or it would
    // stand out as a box.
    st_1->set_backcolor(sidepage_color);
}

int control_studytree_exercise::of_starttime() {
    m_jishiqi = 0;
    show_time();
    // A timer already running keeps its beat, so after a restart the first second can arrive a
    // little early.
    if (!timing_1->running())
        timing_1->start(1);
    return 1;
}

int control_studytree_exercise::of_stoptime() {
    timing_1->stop();
    return 1;
}

void control_studytree_exercise::setVisible(bool visible) {
    // Read before the base class changes it. isHidden tells the page's own flag, whatever the
    // state of its parents, so the clock follows the page being switched and not the whole panel
    // being hidden.
    const bool was_visible = !isHidden();
    control_studytree_sidepage::setVisible(visible);
    // Showing a page that is already shown must not set a running clock back to zero.
    if (visible == was_visible)
        return;
    platform::run_script(QStringLiteral("control_studytree_exercise.show"), [&] {
        if (visible)
            of_starttime();
        else
            of_stoptime();
    });
}

void control_studytree_exercise::tick() {
    ++m_jishiqi;
    show_time();
}

void control_studytree_exercise::show_time() {
    show_fitted(*st_1, interface_font(18), elapsed_time_text(m_jishiqi));
}

// With no exercise open nothing happens and the clock runs on. Otherwise it stops with its last
// time still shown.
void control_studytree_exercise::confirm() {
    if (wf_exercise* exercise = global_window<wf_exercise>()) {
        exercise->of_donewith();
        of_stoptime();
    }
}

// The clock goes back to zero only together with the exercise, and runs again even if finishing
// the answers had stopped it.
void control_studytree_exercise::restart() {
    if (wf_exercise* exercise = global_window<wf_exercise>()) {
        exercise->of_restart();
        of_starttime();
    }
}

void control_studytree_exercise::mouse_move_message(const platform::MouseMessage&) {
    // The page has buttons of both kinds, each with its own record of the hovered one, so both are
    // cleared.
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

#include "moc_control_studytree_exercise.cpp"

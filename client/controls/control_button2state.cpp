/*
 * Adds an icon and a second set of faces to the grid button by overriding the steps its base class
 * calls. button_state picks the set whenever a face name is built, and a release turns it over
 * before the signal reaches the host. Hovering uses a record of its own, so taking and dropping
 * the hover are overridden together and must look at the same one.
 */
#include "client/controls/control_button2state.h"

#include "client/app/workpaths.h"
#include "client/controls/hover_record.h"

// Never destroyed: a button ending with the program still looks at it.
QPointer<control_button2state>& mg_conbut2state_focusmove = *new QPointer<control_button2state>;

control_button2state::control_button2state(QWidget* parent, control_button_variables presets,
                                           control_button2state_variables presets2)
    : control_button(parent, std::move(presets), new dw_button2state(nullptr)),
      control_button2state_variables(std::move(presets2)) {
    setObjectName(QStringLiteral("control_button2state"));
    // Called here and not in the base constructor, so that prepare_grid and setpic are this
    // class's versions and find its variables already set.
    constructor();
}

void control_button2state::prepare_grid() {
    dw_but()->set_p_2_filename(getinterfacefile(button_icofile));
    settxtcolor(m_textcolor);
}

void control_button2state::setpic(const QString& eventname) {
    // "but2state" with button_state false and "up" gives but2state1_up.bmp.
    const QString set = button_state ? QStringLiteral("2_") : QStringLiteral("1_");
    dw_but()->set_p_1_filename(
        getinterfacefile(button_facehadle + set + eventname + QStringLiteral(".bmp")));
}

int control_button2state::settxtcolor(long m_c) {
    dw_but()->set_txt_color(m_c);
    m_textcolor = m_c;
    return 1;
}

void control_button2state::on_mouseup() {
    // Turned over first, because setstate leads to setpic, which reads it to choose the face.
    button_state = !button_state;
    setstate(QStringLiteral("up"));
}

bool control_button2state::take_hover() {
    return ::take_hover(mg_conbut2state_focusmove, this,
                        [](control_button2state& b) { b.setstate(QStringLiteral("up")); });
}

void control_button2state::drop_hover_if_recorded() {
    if (mg_conbut2state_focusmove == this)
        mg_conbut2state_focusmove = nullptr;
}

void con_clear_button2state_movefocus() {
    clear_hover(mg_conbut2state_focusmove,
                [](control_button2state& b) { b.setstate(QStringLiteral("Up")); });
}

#include "moc_control_button2state.cpp"

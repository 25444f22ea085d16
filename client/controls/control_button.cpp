/*
 * Shows a push button through a one-row grid whose picture and caption place follow the button's
 * state. Mouse messages become state words for setstate, which picks both, and a shared record of
 * the hovering button lets the next one put it back up. Construction has two steps: the protected
 * constructor attaches the grid, and constructor() fills it from the body of the class being
 * built, so that this class's overrides run.
 */
#include "client/controls/control_button.h"

#include "client/app/workpaths.h"
#include "client/controls/hover_record.h"
#include "platform/widgets/runtime_color.h"

// Never destroyed: a button ending with the program still looks at it.
QPointer<control_button>& mg_conbut_focusmove = *new QPointer<control_button>;

namespace {

void put_back_up(control_button& button) {
    button.setstate(QStringLiteral("up"));
}

} // namespace

control_button::control_button(QWidget* parent, control_button_variables presets)
    : control_button(parent, std::move(presets), new dw_button(nullptr)) {
    // Virtual calls made from here reach this class's versions, which is why a derived button uses
    // the other constructor and makes this call itself.
    constructor();
}

control_button::control_button(QWidget* parent, control_button_variables presets, dw_button* grid)
    : Control(parent), control_button_variables(std::move(presets)), dw_but_(grid) {
    setObjectName(QStringLiteral("control_button"));
    // The grid is made before the button exists and so without a parent; from here on the button
    // owns it.
    dw_but_->setParent(this);
    set_backcolor(button_face_color);
    set_unit_size(384, 100);
}

void control_button::constructor() {
    // The row must exist before settext, which hands the caption to the grid only when there is
    // one.
    dw_but_->insertrow(0);
    prepare_grid();
    settext(button_text);
    setstate(QStringLiteral("up"));
    of_resize();
    // Comes last because it decides the final look: a button preset as disabled ends in "abate".
    setenabled(button_enabled);
}

void control_button::setstate(const QString& str_state) {
    // Compared in lower case but handed on as spelled, so "Up" gives a file ending in _Up.bmp.
    // Unknown words change nothing.
    const QString state = str_state.toLower();
    if (state == u"up" || state == u"abate") {
        setpic(str_state);
        dw_but_->set_txt_place(mouse_upx, mouse_upy);
    } else if (state == u"down") {
        setpic(str_state);
        dw_but_->set_txt_place(mouse_downx, mouse_downy);
    } else if (state == u"move") {
        setpic(ismovefocus ? str_state : QStringLiteral("up"));
    }
}

void control_button::setpic(const QString& eventname) {
    dw_but_->set_p_1_filename(
        getinterfacefile(button_facehadle + u'_' + eventname + QStringLiteral(".bmp")));
}

void control_button::settext(const QString& txt) {
    button_text = txt;
    if (dw_but_->rowcount() >= 1)
        dw_but_->set_txt(1, txt);
}

void control_button::of_resize() {
    dw_but_->set_unit_size(unit_width(), unit_height());
    dw_but_->set_p_1_size(unit_width(), unit_height());
    // Reckoned from the up place and kept when down: a width of 649 with mouse_upx 10 leaves 619.
    dw_but_->set_txt_width(unit_width() - mouse_upx - 20);
}

int control_button::setenabled(bool bled) {
    button_enabled = bled;
    setEnabled(bled);
    if (button_enabled) {
        setstate(QStringLiteral("up"));
    } else {
        // Must leave the record, or clearing the hover later would set this disabled button back
        // to up.
        drop_hover_if_recorded();
        setstate(QStringLiteral("abate"));
    }
    return 1;
}

void control_button::mousemove() {
    // Moves on a button that already has the hover keep its look, such as up after a click.
    if (take_hover())
        setstate(QStringLiteral("move"));
}

void control_button::mousedown() {
    setstate(QStringLiteral("down"));
}

void control_button::on_mouseup() {
    setstate(QStringLiteral("up"));
}

void control_button::left_button_up_message(const platform::MouseMessage&) {
    // Runs before the signal, so the host's handler finds the button already up.
    on_mouseup();
    emit mouseup();
}

bool control_button::take_hover() {
    return ::take_hover(mg_conbut_focusmove, this, put_back_up);
}

void control_button::drop_hover_if_recorded() {
    if (mg_conbut_focusmove == this)
        mg_conbut_focusmove = nullptr;
}

void con_clear_button_movefocus() {
    clear_hover(mg_conbut_focusmove, [](control_button& b) { b.setstate(QStringLiteral("Up")); });
}

#include "moc_control_button.cpp"

/*
 * A left click ends in `click_message`, which turns the state over through `setstate`, so the new
 * picture is set, and then emits `click`. The constructor passes the presets through the same
 * setters a host uses later, and ends with `resize`. `resize` widens the label, has the text
 * fitted to it and then centres both children. `settext` fits the text again without moving
 * anything.
 */
#include "client/controls/control_checkbox.h"

#include "client/app/workpaths.h"
#include "client/controls/text_fit.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"

control_checkbox::control_checkbox(QWidget* parent, control_checkbox_variables presets,
                                   long backcolor)
    : Control(parent), control_checkbox_variables(std::move(presets)),
      st_1(new platform::StaticText(this)), p_1(new platform::PictureControl(this)) {
    setObjectName(QStringLiteral("control_checkbox"));
    set_unit_size(681, 92);
    set_pointer(QStringLiteral("HyperLink!"));
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->set_unit_geometry({101, 16, 393, 60});
    st_1->set_backcolor(button_face_color);
    st_1->set_text(QStringLiteral("none"));
    // Disabled children do not take the mouse for themselves, so a click on the label or the
    // picture counts as one on the box.
    st_1->setEnabled(false);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->set_unit_geometry({9, 8, 82, 72});
    p_1->set_originalsize(true);
    p_1->setEnabled(false);
    Control::set_backcolor(backcolor);

    setstate(m_checked);
    settext(m_text);
    setbackcolor(this->backcolor());
    resize();
}

void control_checkbox::resize() {
    st_1->set_unit_size(unit_width() - st_1->unit_x(), st_1->unit_height());
    show_label();
    // Half a unit is cut towards zero: at height 51 the label gets 25.5 - 30 = -4.5, so -4.
    st_1->set_unit_position(st_1->unit_x(), int(unit_height() / 2.0 - st_1->unit_height() / 2.0));
    p_1->set_unit_position(p_1->unit_x(), int(unit_height() / 2.0 - p_1->unit_height() / 2.0));
}

int control_checkbox::setbackcolor(long _color) {
    set_backcolor(_color);
    st_1->set_backcolor(_color);
    return 1;
}

int control_checkbox::settext(const QString& _txt) {
    m_text = _txt;
    show_label();
    return 1;
}

// A label too long for the box in a language is drawn smaller.
void control_checkbox::show_label() {
    show_fitted(*st_1, interface_font(8), m_text);
}

int control_checkbox::setstate(bool _state) {
    m_checked = _state;
    p_1->set_picturename(getinterfacefile(m_checked ? QStringLiteral("check_true.bmp")
                                                    : QStringLiteral("check_false.bmp")));
    return 1;
}

void control_checkbox::click_message() {
    setstate(!m_checked);
    emit click();
}

#include "moc_control_checkbox.cpp"

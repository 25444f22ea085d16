#include "client/mainwin/control_locallessons.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "platform/picture_control.h"
#include "platform/units.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

constexpr int bottom_height = 128;

control_button* strip_button(QWidget* parent) {
    control_button_variables presets;
    presets.button_facehadle = QStringLiteral("mllbut");
    presets.button_text = QString();
    presets.mouse_downx = 22;
    presets.mouse_downy = 22;
    presets.mouse_upx = 18;
    presets.mouse_upy = 18;
    auto* button = new control_button(parent, presets);
    button->set_unit_size(384, 100);
    return button;
}

} // namespace

control_locallessons::control_locallessons(QWidget* parent)
    : platform::Control(parent), tv_1(new QTreeWidget(this)),
      p_bottom(new platform::PictureControl(this)), cb_study(strip_button(this)),
      cb_refresh(strip_button(this)) {
    setObjectName(QStringLiteral("control_locallessons"));
    tv_1->header()->hide();
    tv_1->setFrameShape(QFrame::NoFrame);
    p_bottom->setEnabled(false);
    connect(cb_refresh, &control_button::mouseup, this,
            &control_locallessons::initializtion_locallessons);
    connect(cb_study, &control_button::mouseup, this, &control_locallessons::opencurrent_item);
    interfacechanged();
    set_unit_size(1591, 1196);
}

int control_locallessons::initializtion_locallessons() {
    tv_1->clear();
    ++m_builds;
    return 1;
}

int control_locallessons::viewcurrent_itemproperty() {
    return 1;
}

int control_locallessons::opencurrent_item() {
    return 1;
}

int control_locallessons::deletecurrentitem() {
    return 1;
}

void control_locallessons::languagechanged() {
    cb_study->settext(getlanguagevalue("WMAIN", "CB_Study"));
    cb_refresh->settext(getlanguagevalue("WMAIN", "CB_Refresh"));
}

void control_locallessons::interfacechanged() {
    p_bottom->set_picturename(getinterfacefile(QStringLiteral("mlsbottom.bmp")));
}

// The tree fills the page above the strip; the buttons stand at the strip's
// right end.
void control_locallessons::size_message() {
    const int strip_y = unit_height() - bottom_height;
    ::set_unit_geometry(*tv_1, {0, 0, unit_width(), strip_y});
    p_bottom->set_unit_geometry({0, strip_y, unit_width(), bottom_height});
    const int button_y = strip_y + (bottom_height - cb_refresh->unit_height()) / 2;
    cb_refresh->set_unit_position(unit_width() - cb_refresh->unit_width() - 20, button_y);
    cb_study->set_unit_position(cb_refresh->unit_x() - cb_study->unit_width() - 20, button_y);
}

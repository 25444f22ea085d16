/*
 * Lays two skin pictures side by side and fits them to the strip. Size messages and skin changes
 * both end in of_resize(), so the pictures follow the strip either way.
 */
#include "client/controls/uo_title.h"

#include "client/app/workpaths.h"
#include "platform/widgets/runtime_color.h"

uo_title::uo_title(QWidget* parent)
    : Control(parent), p_1(new platform::PictureControl(this)),
      p_2(new platform::PictureControl(this)) {
    setObjectName(QStringLiteral("uo_title"));
    set_backcolor(white_color);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_2->setObjectName(QStringLiteral("p_2"));
    p_1->set_unit_geometry({0, 0, 1367, 340});
    p_2->set_unit_geometry({1367, 0, 183, 340});
    set_unit_size(2395, 284);
    // Its of_resize() also brings the pictures from their initial height of 340 to the strip's
    // 284.
    interfacechanged();
}

void uo_title::of_resize() {
    p_1->set_unit_size(p_1->unit_width(), unit_height());
    p_2->set_unit_size(p_2->unit_width(), unit_height());
    // What is left beyond p_2's x: 2395 - 1367 = 1028 units.
    p_2->set_unit_size(unit_width() - p_2->unit_x(), p_2->unit_height());
}

void uo_title::interfacechanged() {
    p_1->set_picturename(getinterfacefile(QStringLiteral("log_left.bmp")));
    p_2->set_picturename(getinterfacefile(QStringLiteral("log_right.bmp")));
    of_resize();
}

#include "moc_uo_title.cpp"

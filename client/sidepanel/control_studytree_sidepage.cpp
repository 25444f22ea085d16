/*
 * Gives the exercises' side pages their common start: a white ground and one place on the panel.
 */
#include "client/sidepanel/control_studytree_sidepage.h"

#include "platform/widgets/runtime_color.h"

control_studytree_sidepage::control_studytree_sidepage(QWidget* parent)
    : platform::Control(parent) {
    set_backcolor(rgb_color(255, 255, 255));
    set_unit_geometry({73, 748, 690, 1400});
}

#include "moc_control_studytree_sidepage.cpp"

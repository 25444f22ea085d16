#pragma once

#include "client/sidepanel/control_studytree_reading.h"

// Full read's page on the study side panel: its picture, the three display
// switches, reading the whole text and stopping it, and the way back to the
// lesson.
class control_studytree_fullread : public control_studytree_reading {
    Q_OBJECT
  public:
    explicit control_studytree_fullread(QWidget* parent);

    control_checkbox* const uo_1; // pinyin shown
    control_checkbox* const uo_2; // Chinese text shown
    control_checkbox* const uo_3; // translation shown
    control_button* const cb_6;   // read the whole text
    control_button* const cb_3;   // stop reading
};

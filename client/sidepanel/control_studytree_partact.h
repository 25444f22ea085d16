#pragma once

#include "client/sidepanel/control_studytree_reading.h"

// Role play's page on the study side panel: its picture, the three display
// switches and the way back to the lesson.
class control_studytree_partact : public control_studytree_reading {
    Q_OBJECT
  public:
    explicit control_studytree_partact(QWidget* parent);

    control_checkbox* const uo_1; // pinyin shown
    control_checkbox* const uo_2; // Chinese text shown
    control_checkbox* const uo_3; // translation shown
};

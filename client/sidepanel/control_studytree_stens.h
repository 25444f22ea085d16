#pragma once

#include "client/sidepanel/control_studytree_reading.h"

// The sentence exercise's page on the study side panel: its picture, the
// three display switches, Next, Previous and Repeat, and the way back to the
// lesson. Next is off while the window stands on the last sentence and
// Previous while it stands on the first.
class control_studytree_stens : public control_studytree_reading {
    Q_OBJECT
  public:
    explicit control_studytree_stens(QWidget* parent);

    void of_reset() override;

    control_checkbox* const uo_4; // pinyin shown
    control_checkbox* const uo_5; // Chinese text shown
    control_checkbox* const uo_6; // translation shown
    control_button* const uo_1;   // next
    control_button* const uo_2;   // previous
    control_button* const uo_3;   // repeat

  private:
    // After a step of `moved` (the window's answer), `self` goes off at its
    // end and the other button on again.
    static void stepped(int moved, control_button& self, control_button& other);
};

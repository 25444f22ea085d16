#pragma once

#include "client/controls/control_button.h"
#include "client/sidepanel/control_studytree_tool.h"

// The testing group: the new-word guessing game above the lesson exercise,
// each opened by the study window as a study mode.
class control_studytree_tool_d : public control_studytree_tool {
    Q_OBJECT
  public:
    control_studytree_tool_d(QWidget* parent, const UnitRect& placed, bool expanding = true);

    void languagechanged() override;

    control_button* const uo_2; // lesson exercise; the study window disables it
    control_button* const uo_3; // word game
};

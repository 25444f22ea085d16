#pragma once

#include "client/controls/control_button.h"
#include "client/sidepanel/control_studytree_tool.h"

// The study modes group: a column of five buttons, each of which asks the
// study window to open the exercise window of its mode.
class control_studytree_tool_a : public control_studytree_tool {
    Q_OBJECT
  public:
    control_studytree_tool_a(QWidget* parent, const UnitRect& placed, bool expanding = true);

    void languagechanged() override;

    control_button* const uo_2; // full read
    control_button* const uo_3; // follow read
    control_button* const uo_4; // role play
    control_button* const uo_5; // single-sentence repeat
    control_button* const uo_6; // syntax patterns; the study window disables it
};

#pragma once

#include "client/controls/control_button.h"
#include "client/sidepanel/control_studytree_tool.h"

// The small tools group: the writing pad, the learner's syntax notebook, and
// the online talk, whose button nothing shows.
class control_studytree_tool_c : public control_studytree_tool {
    Q_OBJECT
  public:
    control_studytree_tool_c(QWidget* parent, const UnitRect& placed, bool expanding = true);

    void languagechanged() override;

    control_button* const uo_2; // writing pad
    control_button* const uo_4; // syntax notebook
    control_button* const uo_5; // online talk, hidden; the study window disables it
};

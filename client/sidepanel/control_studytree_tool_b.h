#pragma once

#include "client/controls/control_checkbox.h"
#include "client/sidepanel/control_studytree_tool.h"

// The content display group: five check boxes that switch what the lesson
// page shows. Each click sends the box's new state to the study window; the
// boxes are the only store of the switches, which the study window reads
// back from them.
class control_studytree_tool_b : public control_studytree_tool {
    Q_OBJECT
  public:
    control_studytree_tool_b(QWidget* parent, const UnitRect& placed, bool expanding = true);

    void constructor() override;
    void languagechanged() override;

    control_checkbox* const uo_2; // "newword"
    control_checkbox* const uo_4; // "hidepinyin"
    control_checkbox* const uo_5; // "hidechinese"
    control_checkbox* const uo_6; // "hideversion"
    control_checkbox* const uo_7; // traditional_switch; the study window disables it

  private:
    control_checkbox* add_box(const char* name, int y, const char* label);
};

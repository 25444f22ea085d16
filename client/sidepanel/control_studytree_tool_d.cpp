/*
 * Builds the testing group, whose two buttons ask the study window for the exercise or the word
 * game through action_functions(), the same call that the study modes group uses. The base class
 * does the folding and stacking.
 */
#include "client/sidepanel/control_studytree_tool_d.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "client/sidepanel/control_studytree_tool_buttons.h"

// The members are not in screen order: uo_3 stands first at y 108, and uo_2 below it at 196, 4
// units under the end of uo_3 at 192.
control_studytree_tool_d::control_studytree_tool_d(QWidget* parent, const UnitRect& placed,
                                                   bool expanding)
    : control_studytree_tool(
          parent, placed, expanding,
          {.caption = QStringLiteral("测试训练"), .icon = QStringLiteral("stdy_toolsico3.gif")}),
      uo_2(add_button("uo_2", {32, 196, 667, 84}, tool_caption("课程练习"))),
      uo_3(add_button("uo_3", {32, 108, 667, 84}, tool_caption("生词猜猜看"))) {
    setObjectName(QStringLiteral("control_studytree_tool_d"));
    connect(uo_2, &control_button::mouseup, this,
            [] { studytree_study_calls().action_functions(study_mode::exercise); });
    connect(uo_3, &control_button::mouseup, this,
            [] { studytree_study_calls().action_functions(study_mode::nwordgame); });
}

void control_studytree_tool_d::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbtesting"));
    uo_2->settext(getlanguagevalue("WSTUDY", "cbExercise"));
    uo_3->settext(getlanguagevalue("WSTUDY", "cbNWordGame"));
}

#include "moc_control_studytree_tool_d.cpp"

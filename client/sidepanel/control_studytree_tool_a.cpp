/*
 * Builds the study modes group and sends its clicks to the study window. Each of the five buttons
 * is paired with a mode name, and its mouseup passes that name to action_functions(). Folding and
 * stacking come from the base class.
 */
#include "client/sidepanel/control_studytree_tool_a.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sidepanel/control_studytree_calls.h"

namespace {

// The buttons stand one below the other without gaps.
UnitRect mode_button(int row) {
    // Row 0 starts at y 108, below the title, and row 4 at 108 + 96 * 4 = 492, so the column ends
    // at 588.
    return {32, 108 + 96 * row, 667, 96};
}

control_button_variables mode_caption(const char* text) {
    return {.button_text = QString::fromUtf8(text),
            .mouse_downx = 16,
            .mouse_downy = 20,
            .mouse_upx = 10,
            .mouse_upy = 16};
}

} // namespace

// The empty title presets leave the title with the button's default caption and no icon.
control_studytree_tool_a::control_studytree_tool_a(QWidget* parent, const UnitRect& placed,
                                                   bool expanding)
    : control_studytree_tool(parent, placed, expanding, {}),
      uo_2(add_button("uo_2", mode_button(0), mode_caption("全文朗读"))),
      uo_3(add_button("uo_3", mode_button(1), mode_caption("全文跟读"))),
      uo_4(add_button("uo_4", mode_button(2), mode_caption("角色扮演"))),
      uo_5(add_button("uo_5", mode_button(3), mode_caption("单句复读"))),
      uo_6(add_button("uo_6", mode_button(4), mode_caption("语法句型"))) {
    setObjectName(QStringLiteral("control_studytree_tool_a"));
    const std::pair<control_button*, const char*> modes[] = {
        {uo_2, study_mode::fullread}, {uo_3, study_mode::followread}, {uo_4, study_mode::partact},
        {uo_5, study_mode::stens},    {uo_6, study_mode::syntax},
    };
    // The lambda keeps its own copy of the mode pointer, because `modes` is gone once the
    // constructor returns. The study calls are fetched at the click, not here, so the group can be
    // built before they are set.
    for (const auto& [button, mode] : modes)
        connect(button, &control_button::mouseup, this,
                [mode = mode] { studytree_study_calls().action_functions(mode); });
}

// Replaces the preset captions, including that of the title uo_1, which belongs to the base class.
void control_studytree_tool_a::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbfunction"));
    uo_2->settext(getlanguagevalue("WSTUDY", "cbFullread"));
    uo_3->settext(getlanguagevalue("WSTUDY", "cbFollowread"));
    uo_4->settext(getlanguagevalue("WSTUDY", "cbPartact"));
    uo_5->settext(getlanguagevalue("WSTUDY", "cbSingleStens"));
    uo_6->settext(getlanguagevalue("WSTUDY", "cbSyntax"));
}

#include "moc_control_studytree_tool_a.cpp"

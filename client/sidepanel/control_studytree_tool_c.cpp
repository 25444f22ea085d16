/*
 * Builds the small tools group and forwards each button to its own call of the study window: the
 * writing pad, the syntax notebook or the online talk. The group keeps no state of its own, and
 * the base class does the folding.
 */
#include "client/sidepanel/control_studytree_tool_c.h"

#include "client/app/settings.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "client/sidepanel/control_studytree_tool_buttons.h"

// The buttons are 84 units high and start 88 apart, at 112, 200 and 288, which leaves 4 units
// between them.
control_studytree_tool_c::control_studytree_tool_c(QWidget* parent, const UnitRect& placed,
                                                   bool expanding)
    : control_studytree_tool(
          parent, placed, expanding,
          {.caption = QStringLiteral("小工具"), .icon = QStringLiteral("stdy_toolsico4.gif")}),
      uo_2(add_button("uo_2", {46, 112, 640, 84}, tool_caption("写字板"))),
      uo_4(add_button("uo_4", {46, 200, 640, 84}, tool_caption("我的语法库"))),
      uo_5(add_button("uo_5", {46, 288, 640, 84}, tool_caption("在线交流"))) {
    setObjectName(QStringLiteral("control_studytree_tool_c"));
    // The button is hidden but still made, connected and captioned, so languagechanged() can treat
    // it like the others.
    uo_5->hide();
    // The lambdas capture nothing and fetch the study calls at the click, so calls set after
    // construction are used.
    connect(uo_2, &control_button::mouseup, this, [] { studytree_study_calls().open_write(); });
    connect(uo_4, &control_button::mouseup, this,
            [] { studytree_study_calls().open_syntaxlibrary(); });
    connect(uo_5, &control_button::mouseup, this,
            [] { studytree_study_calls().of_open_onlinechat(); });
}

void control_studytree_tool_c::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbtools"));
    uo_2->settext(getlanguagevalue("WSTUDY", "cbtoolwrite"));
    uo_4->settext(getlanguagevalue("WSTUDY", "cbMySyntaxLib"));
    uo_5->settext(getlanguagevalue("WSTUDY", "cbOnlineChat"));
}

#include "moc_control_studytree_tool_c.cpp"

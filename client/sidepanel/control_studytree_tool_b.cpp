/*
 * Builds the content display group, whose check boxes tell the study window what the lesson page
 * should show. Each box is paired with the name of a content switch, and a click sends that name
 * with the box's state as text. The boxes start unchecked, and their clicks go straight to the
 * study calls without a copy of the state being kept here.
 */
#include "client/sidepanel/control_studytree_tool_b.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "platform/widgets/runtime_color.h"

control_studytree_tool_b::control_studytree_tool_b(QWidget* parent, const UnitRect& placed,
                                                   bool expanding)
    : control_studytree_tool(
          parent, placed, expanding,
          {.caption = QStringLiteral("内容显示"), .icon = QStringLiteral("stdy_toolsico2.gif")}),
      uo_2(add_box("uo_2", 120, "生字生词")), uo_4(add_box("uo_4", 212, "隐藏拼音")),
      uo_5(add_box("uo_5", 304, "隐藏中文")), uo_6(add_box("uo_6", 396, "隐藏翻译")),
      uo_7(add_box("uo_7", 492, "简繁转换")) {
    setObjectName(QStringLiteral("control_studytree_tool_b"));
    // These names are what the study window receives, so they must agree with the names it
    // handles. The last one comes from a shared constant instead of a literal.
    const std::pair<control_checkbox*, QString> switches[] = {
        {uo_2, QStringLiteral("newword")},
        {uo_4, QStringLiteral("hidepinyin")},
        {uo_5, QStringLiteral("hidechinese")},
        {uo_6, QStringLiteral("hideversion")},
        {uo_7, QString::fromLatin1(traditional_switch)},
    };
    // The box has turned its state over before its click reaches the group,
    // so the state sent is the one the learner sees.
    for (const auto& [box, content] : switches)
        connect(box, &control_checkbox::click, this, [box = box, content = content] {
            studytree_study_calls().setcontentstate(
                content, box->m_checked ? QStringLiteral("true") : QStringLiteral("false"));
        });
}

// Makes an unchecked box on a white ground. The boxes are 80 units high and are placed at least 92
// apart, so they do not overlap.
control_checkbox* control_studytree_tool_b::add_box(const char* name, int y, const char* label) {
    auto* box = new control_checkbox(this, {.m_checked = false, .m_text = QString::fromUtf8(label)},
                                     rgb_color(255, 255, 255));
    box->setObjectName(QString::fromLatin1(name));
    box->set_unit_geometry({14, y, 713, 80});
    return box;
}

void control_studytree_tool_b::constructor() {
    // The base call colours only the group and its strip; the boxes paint their own ground and
    // would stay white without the loop below.
    control_studytree_tool::constructor();
    for (control_checkbox* box : {uo_2, uo_4, uo_5, uo_6, uo_7})
        box->setbackcolor(rgb_color(144, 179, 218));
}

void control_studytree_tool_b::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbcontent"));
    uo_2->settext(getlanguagevalue("WSTUDY", "ckNewword"));
    uo_4->settext(getlanguagevalue("WSTUDY", "ckhidepinyin"));
    uo_5->settext(getlanguagevalue("WSTUDY", "ckhidechinese"));
    uo_6->settext(getlanguagevalue("WSTUDY", "ckhineversion"));
    uo_7->settext(getlanguagevalue("WSTUDY", "ckbig5"));
}

#include "moc_control_studytree_tool_b.cpp"

/*
 * Builds the side panel as a tree of controls: the panel holds a study page and a player page, and
 * the study page holds four groups of buttons and check boxes. Each constructor creates its
 * children with itself as parent, so the study window reaches a button by following the public
 * pointers downwards, as in uo_study, uo_1, uo_2.
 */
#include "client/study/control_studytree.h"

#include "platform/files.h"

control_studytree_tool_a::control_studytree_tool_a(QWidget* parent)
    : platform::Control(parent), uo_2(new control_button(this)), uo_3(new control_button(this)),
      uo_4(new control_button(this)), uo_5(new control_button(this)),
      uo_6(new control_button(this)) {}

control_studytree_tool_b::control_studytree_tool_b(QWidget* parent)
    : platform::Control(parent), uo_2(new control_checkbox(this, {false})),
      uo_4(new control_checkbox(this, {false})), uo_5(new control_checkbox(this, {false})),
      uo_6(new control_checkbox(this, {false})), uo_7(new control_checkbox(this, {false})) {}

control_studytree_tool_c::control_studytree_tool_c(QWidget* parent)
    : platform::Control(parent), uo_2(new control_button(this)), uo_4(new control_button(this)),
      uo_5(new control_button(this)) {}

control_studytree_tool_d::control_studytree_tool_d(QWidget* parent)
    : platform::Control(parent), uo_2(new control_button(this)), uo_3(new control_button(this)) {}

// The pointers are const and set once here, so a child stays the same object for as long as the
// page refers to it.
control_studytree_client::control_studytree_client(QWidget* parent)
    : platform::Control(parent), uo_1(new control_studytree_tool_a(this)),
      uo_2(new control_studytree_tool_b(this)), uo_3(new control_studytree_tool_c(this)),
      uo_4(new control_studytree_tool_d(this)) {}

control_studyflash::control_studyflash(QWidget* parent) : platform::Control(parent) {}

int control_studyflash::moviefile(const QString& fname) {
    return file_exists(fname) ? 1 : 0;
}

int control_studyflash::movieword(const QString&) {
    return 1;
}

control_studytree::control_studytree(QWidget* parent)
    : platform::Control(parent), uo_study(new control_studytree_client(this)),
      uo_flash(new control_studyflash(this)) {}

// Tells known mode names from unknown ones. The empty name is in the list and gives 1; the
// comparison is case-sensitive, so "study" gives 1 and "Study" gives 0.
int control_studytree::setcurtools(const QString& toolsname) {
    static const QStringList names = {"",      "study",     "fullread", "followread", "partact",
                                      "stens", "nwordgame", "syntax",   "exercise"};
    return names.contains(toolsname) ? 1 : 0;
}

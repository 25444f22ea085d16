/*
 * Builds the study page as five tool groups at fixed places and links them from top to bottom, so
 * that a group changing its height moves the ones below it. The groups are linked first and run
 * their own set-up afterwards, and that order fixes the gaps between them.
 */
#include "client/sidepanel/control_studytree_client.h"

#include "platform/widgets/runtime_color.h"

control_studytree_client::control_studytree_client(QWidget* parent)
    : platform::Control(parent), uo_5(new control_studytree_tool_serach(this, 0, 1928, 741)),
      uo_4(new control_studytree_tool_d(this, {0, 636, 741, 296}, false)),
      uo_3(new control_studytree_tool_c(this, {0, 1532, 741, 392}, false)),
      uo_2(new control_studytree_tool_b(this, {0, 936, 741, 588})),
      uo_1(new control_studytree_tool_a(this, {0, 0, 741, 628})) {
    setObjectName(QStringLiteral("control_studytree_client"));
    set_backcolor(rgb_color(255, 255, 255));
    set_unit_size(699, 3116);
    // The chain is linked at the groups' full heights, so the gaps between
    // them are the design ones; the groups preset collapsed shrink after.
    uo_1->setchild(uo_4);
    // The gaps differ from pair to pair: uo_1 ends at 628 and uo_4 begins at 636, a gap of 8,
    // while uo_4 ends at 636 + 296 = 932 and uo_2 begins at 936, a gap of 4.
    uo_4->setchild(uo_2);
    uo_2->setchild(uo_3);
    uo_3->setchild(uo_5);
    for (control_studytree_tool* group :
         std::initializer_list<control_studytree_tool*>{uo_5, uo_4, uo_3, uo_2, uo_1})
        group->constructor();
}

void control_studytree_client::languagechanged() {
    uo_1->languagechanged();
    uo_2->languagechanged();
    uo_3->languagechanged();
    uo_4->languagechanged();
    uo_5->languagechanged();
}

void control_studytree_client::interfacechanged() {
    set_backcolor(rgb_color(144, 179, 218));
}

void control_studytree_client::mouse_move_message(const platform::MouseMessage&) {
    // Puts back a hovered control_button only; the two-state buttons keep their hover in a
    // variable of their own.
    con_clear_button_movefocus();
}

#include "moc_control_studytree_client.cpp"

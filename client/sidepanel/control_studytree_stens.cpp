/*
 * Steps the sentence window forwards and backwards and keeps the two step buttons in line with its
 * position. The window's answer to a step goes to stepped, which serves both directions by
 * swapping the roles of the buttons.
 */
#include "client/sidepanel/control_studytree_stens.h"

#include "client/sentence_exercises/wf_stens.h"

control_studytree_stens::control_studytree_stens(QWidget* parent)
    : control_studytree_reading(parent, {.section = wf_stens::language_section,
                                         .logo = "wf_stens_log.bmp",
                                         .switch_names = {"uo_4", "uo_5", "uo_6"},
                                         .switches_y = 308,
                                         .back_y = 1010,
                                         .calls = calls_of<wf_stens>()}),
      uo_4(pinyin_switch), uo_5(chinese_switch), uo_6(version_switch),
      uo_1(add_button("uo_1", "下一个", "cb_next", 0)),
      uo_2(add_button("uo_2", "前一个", "cb_previous", 1)),
      uo_3(add_button("uo_3", "复读", "cb_repaly", 2)) {
    connect(uo_1, &control_button::mouseup, this, [this] {
        if (wf_stens* window = global_window<wf_stens>())
            stepped(window->nextitem(), *uo_1, *uo_2);
    });
    connect(uo_2, &control_button::mouseup, this, [this] {
        if (wf_stens* window = global_window<wf_stens>())
            stepped(window->frontitem(), *uo_2, *uo_1);
    });
    connect(uo_3, &control_button::mouseup, this, [] {
        if (wf_stens* window = global_window<wf_stens>())
            window->replay();
    });
}

void control_studytree_stens::of_reset() {
    // This start state fits a window on its first sentence, with a next one and none before.
    uo_1->setenabled(true);
    uo_2->setenabled(false);
    control_studytree_reading::of_reset();
}

void control_studytree_stens::stepped(int moved, control_button& self, control_button& other) {
    // An answer of 2 switches off the button just used. If Next gets 2, uo_1 goes off, and uo_2,
    // if still off from the reset, comes on.
    if (moved == 2)
        self.setenabled(false);
    if (!other.isEnabled())
        other.setenabled(true);
}

#include "moc_control_studytree_stens.cpp"

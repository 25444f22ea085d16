/*
 * Fills in role play's values for the shared reading page, which does the rest, and names its
 * switches uo_1 to uo_3.
 */
#include "client/sidepanel/control_studytree_partact.h"

#include "client/sentence_exercises/wf_partact.h"

// No buttons are added, so the way back can stand close below the last switch, which ends at 300 +
// 2 * 92 + 80 = 564.
control_studytree_partact::control_studytree_partact(QWidget* parent)
    : control_studytree_reading(parent, {.section = wf_partact::language_section,
                                         .logo = "wf_partact_log.bmp",
                                         .switch_names = {"uo_1", "uo_2", "uo_3"},
                                         .switches_y = 300,
                                         .back_y = 640,
                                         .calls = calls_of<wf_partact>()}),
      uo_1(pinyin_switch), uo_2(chinese_switch), uo_3(version_switch) {}

#include "moc_control_studytree_partact.cpp"

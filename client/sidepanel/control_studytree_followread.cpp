/*
 * Sets up the shared reading page for the follow-reading window, giving it that window's language
 * section, logo, positions and calls. The three uo_ members are only further names for switches
 * the base class has already made.
 */
#include "client/sidepanel/control_studytree_followread.h"

#include "client/sentence_exercises/wf_followread.h"

control_studytree_followread::control_studytree_followread(QWidget* parent)
    : control_studytree_reading(parent, {.section = wf_followread::language_section,
                                         .logo = "wf_followread_log.bmp",
                                         .switch_names = {"uo_1", "uo_2", "uo_3"},
                                         .switches_y = 308,
                                         .back_y = 684,
                                         .calls = calls_of<wf_followread>()}),
      uo_1(pinyin_switch), uo_2(chinese_switch), uo_3(version_switch) {}

#include "moc_control_studytree_followread.cpp"

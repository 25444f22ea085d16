/*
 * Sets up the shared reading page for the full-reading window and adds two buttons, one to read
 * the whole text and one to stop. The base class is built first, so its switches and add_button
 * are ready when the members are filled.
 */
#include "client/sidepanel/control_studytree_fullread.h"

#include "client/sentence_exercises/wf_fullread.h"

control_studytree_fullread::control_studytree_fullread(QWidget* parent)
    : control_studytree_reading(parent, {.section = wf_fullread::language_section,
                                         .logo = "wf_fullread_log.bmp",
                                         .switch_names = {"uo_1", "uo_2", "uo_3"},
                                         .switches_y = 308,
                                         .back_y = 900,
                                         .calls = calls_of<wf_fullread>()}),
      uo_1(pinyin_switch), uo_2(chinese_switch), uo_3(version_switch),
      cb_6(add_button("cb_6", "全文朗读", "cb_fullread", 0)),
      cb_3(add_button("cb_3", "停止朗读", "cb_stopread", 1)) {
    // The window is looked up at each click, so with none open the button does nothing.
    connect(cb_6, &control_button::mouseup, this, [] {
        if (wf_fullread* window = global_window<wf_fullread>())
            window->r_replay();
    });
    connect(cb_3, &control_button::mouseup, this, [] {
        if (wf_fullread* window = global_window<wf_fullread>())
            window->r_restop();
    });
}

#include "moc_control_studytree_fullread.cpp"

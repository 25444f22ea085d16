/*
 * Reuses the follow-read page for role play, changing just the picture, the positions, the
 * captions and the window it drives; the switches stand at 300, 392 and 484, the back button at
 * 640.
 */
#include "client/study/control_studytree_partact.h"

#include "client/app/settings.h"
#include "client/exercises/wf_partact.h"

control_studytree_partact::control_studytree_partact(QWidget* parent)
    : control_studytree_followread(parent,
                                   display_page_of<wf_partact>("wf_partact_log.bmp", 300, 640)) {}

void control_studytree_partact::languagechanged() {
    uo_1->settext(getlanguagevalue("WPARTACT", "cbx_pinyin"));
    uo_2->settext(getlanguagevalue("WPARTACT", "cbx_chinese"));
    uo_3->settext(getlanguagevalue("WPARTACT", "cbx_version"));
}

/*
 * Takes the search group's caption from the language texts.
 */
#include "client/study/control_studytree_tool_serach.h"

#include "client/app/settings.h"

void control_studytree_tool_serach::languagechanged() {
    uo_1->settext(getlanguagevalue("WSTUDY", "mcbsearch"));
}

#pragma once

#include <QString>

// What an exercise window does to the study window around it while it is
// open. Each reaches the study windows through their globals and does
// nothing where they are gone.

// Hides the study client's tools bar for an exercise that needs its room;
// whether the bar was shown before.
bool hide_study_tools();
// Gives the tools bar back the visibility it had.
void restore_study_tools(bool visible);
// Has the side panel show the page of a study mode; the empty text gives the
// study page back.
void show_study_side_page(const QString& mode);
// Whether the study window's content switch `conid` is on
// ("jianfanhuhuan": traditional characters).
bool study_content_shown(const QString& conid);
// Hands text selected in an exercise page to the study window, whose tools
// bar applies the selection action the learner chose.
void pass_selected_text(const QString& txt);

#pragma once

#include <QPointer>
#include <QString>

class uo_temp_tool;

// The tools bar of the open study window, through which the result page
// viewers play animations; the study window sets it when it opens, and it
// reads as none once that bar is gone.
QPointer<uo_temp_tool>& study_tools_bar();

// Plays the animation of `text` in that bar; nothing when there is none.
void play_in_study_tools_bar(const QString& text);

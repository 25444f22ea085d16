#pragma once

#include <QPointer>

class uo_temp_tool;

// The tools bar of the open study window, through which the result page
// viewers play animations; the study window sets it when it opens, and it
// reads as none once that bar is gone.
QPointer<uo_temp_tool>& study_tools_bar();

/*
 * Holds one weak pointer shared by all callers, which turns null when the bar is destroyed.
 */
#include "client/texttools/study_tools_bar.h"

#include "client/texttools/uo_temp_tool.h"

QPointer<uo_temp_tool>& study_tools_bar() {
    static QPointer<uo_temp_tool> bar;
    return bar;
}

void play_in_study_tools_bar(const QString& text) {
    if (uo_temp_tool* tools = study_tools_bar())
        tools->of_movie(text);
}

#include "client/texttools/study_tools_bar.h"

#include "client/texttools/uo_temp_tool.h"

QPointer<uo_temp_tool>& study_tools_bar() {
    static QPointer<uo_temp_tool> bar;
    return bar;
}

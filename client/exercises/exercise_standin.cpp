#include "client/exercises/exercise_standin.h"

#include "client/exercises/exercise_mode.h"

exercise_standin::exercise_standin(const QString& name, const QString& mode, bool hides_tools)
    : standin_window(name), mode_(mode), hides_tools_(hides_tools) {
    make_child_window();
    setAutoFillBackground(true);
}

void exercise_standin::open() {
    interfacechanged();
    languagechanged();
    if (hides_tools_)
        m_studytemptoolvisible = hide_study_tools();
    show_study_side_page(mode_);
}

bool exercise_standin::closequery() {
    show_study_side_page(QString());
    if (hides_tools_)
        restore_study_tools(m_studytemptoolvisible);
    return true;
}

/*
 * Shows the lesson's exercise page with the tools hidden and the side page in exercise mode, and
 * undoes both on closing.
 */
#include "client/page_exercises/wf_exercise.h"

wf_exercise::wf_exercise()
    : exercise_page_window(QStringLiteral("wf_exercise"), QStringLiteral("exercise/index.html"),
                           QStringLiteral("exercise.xml")) {}

void wf_exercise::open() {
    interfacechanged();
    languagechanged();
    // The tools stay hidden for as long as this object lives; closequery() ends it with reset().
    m_tools_hidden.emplace();
    show_study_side_page(study_mode::exercise);
    set_page_template();
}

bool wf_exercise::closequery() {
    show_study_side_page(QString());
    m_tools_hidden.reset();
    return true;
}

int wf_exercise::of_donewith() {
    if (m_isdocreadfinished)
        ole_2->run_page_script(QStringLiteral("AnswerFinished();"));
    return 1;
}

void wf_exercise::of_restart() {
    setlessondir(m_curlessondir);
}

#include "moc_wf_exercise.cpp"

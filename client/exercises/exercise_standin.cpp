#include "client/exercises/exercise_standin.h"

#include "client/study/control_studytree.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"

exercise_standin::exercise_standin(const QString& name, const QString& mode, bool hides_tools)
    : standin_window(name), mode_(mode), hides_tools_(hides_tools) {
    make_child_window();
    setAutoFillBackground(true);
}

void exercise_standin::open() {
    interfacechanged();
    languagechanged();
    if (hides_tools_) {
        uo_temp_tool* tools = global_window<wsdy_clients>()->uo_1;
        m_studytemptoolvisible = !tools->isHidden();
        tools->hide();
    }
    global_window<w_study>()->uo_left->setcurtools(mode_);
}

bool exercise_standin::closequery() {
    if (w_study* study = global_window<w_study>())
        study->uo_left->setcurtools(QString());
    if (wsdy_clients* clients = global_window<wsdy_clients>(); clients && hides_tools_)
        clients->uo_1->setVisible(m_studytemptoolvisible);
    return true;
}

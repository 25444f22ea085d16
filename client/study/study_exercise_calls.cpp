/*
 * Fills the table through which the exercise windows reach the study side. The functions capture
 * nothing and look the window up at each call, so they can be installed before a window exists and
 * hold no pointer to a closed one. Hiding and restoring the tools work as a pair: the first
 * returns the state that the second takes.
 */
#include "client/study/study_exercise_calls.h"

#include "client/exercise_mode/exercise_mode.h"
#include "client/sidepanel/control_studytree.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"

void install_study_exercise_calls() {
    set_exercise_mode_calls({
        .hide_study_tools =
            [] {
                wsdy_clients* clients = global_window<wsdy_clients>();
                if (!clients)
                    return false;
                // isHidden asks about the bar itself; isVisible would also be false when only its
                // window is not shown.
                const bool visible = !clients->uo_1->isHidden();
                clients->uo_1->hide();
                return visible;
            },
        .restore_study_tools =
            [](bool visible) {
                if (wsdy_clients* clients = global_window<wsdy_clients>())
                    clients->uo_1->setVisible(visible);
            },
        .show_study_side_page =
            [](const QString& mode) {
                if (w_study* study = global_window<w_study>())
                    study->uo_left->setcurtools(mode);
            },
        .study_content_shown =
            [](const QString& conid) {
                const w_study* study = global_window<w_study>();
                return study && study->getcontentshowstate(conid);
            },
        .pass_selected_text =
            [](const QString& txt) {
                if (w_study* study = global_window<w_study>())
                    study->setcurrentselecttext(txt);
            },
    });
}

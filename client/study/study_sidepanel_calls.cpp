/*
 * Fills the side panel's table with functions that look up their window at each call. Actions,
 * content states, the chat and new windows go through the study window; the dictionary and the
 * movie go straight to the client window, which has a global of its own. The two are therefore
 * tested separately, and either may be missing.
 */
#include "client/study/study_sidepanel_calls.h"

#include "client/animation/w_write.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"

void install_study_sidepanel_calls() {
    set_studytree_calls({
        .action_functions =
            [](const QString& ftype) {
                if (w_study* study = global_window<w_study>())
                    study->action_functions(ftype);
            },
        .setcontentstate =
            [](const QString& strtype, const QString& strstate) {
                if (w_study* study = global_window<w_study>())
                    study->setcontentstate(strtype, strstate);
            },
        .of_open_onlinechat =
            [] {
                if (w_study* study = global_window<w_study>())
                    study->of_open_onlinechat();
            },
        .open_write =
            [] {
                // The study window is passed as parent, so the pad opens only over an open study
                // window.
                if (w_study* study = global_window<w_study>())
                    window_open<w_write>(study);
            },
        .open_syntaxlibrary =
            [] {
                if (w_study* study = global_window<w_study>())
                    window_open<wf_syntaxlibrary>(study);
            },
        .dictionary = []() -> const lookup_table* {
            // The table belongs to the client window's tools bar, so the pointer holds only as
            // long as that window. A caller must expect null and ask again rather than keep it.
            wsdy_clients* clients = global_window<wsdy_clients>();
            return clients ? &clients->uo_1->dw_2() : nullptr;
        },
        .play_movie =
            [](const QString& text) {
                if (wsdy_clients* clients = global_window<wsdy_clients>())
                    clients->uo_1->of_movie(text);
            },
    });
}

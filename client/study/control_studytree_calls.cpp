/*
 * Connects the side panel to the study window through a table of functions, so that the panel's
 * code needs no direct use of that window. The default table forwards each action to the study
 * window, and another table can be put in its place.
 */
#include "client/sidepanel/control_studytree_calls.h"

#include "client/animation/w_write.h"
#include "client/app/replaceable_calls.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "client/study/w_study.h"

namespace {

// Each function looks the study window up anew when called instead of keeping a pointer, so the
// table may outlive the window. With no study window open, the call does nothing.
studytree_calls study_window_calls() {
    return {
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
                if (w_study* study = global_window<w_study>())
                    window_open<w_write>(study);
            },
        .open_syntaxlibrary =
            [] {
                if (w_study* study = global_window<w_study>())
                    window_open<wf_syntaxlibrary>(study);
            },
    };
}

using calls = replaceable_calls<studytree_calls, study_window_calls>;

} // namespace

const studytree_calls& studytree_study_calls() {
    return calls::in_force();
}

// The replacement is moved into place, and the result has the same type, so it can be handed in
// again later.
studytree_calls set_studytree_calls(studytree_calls replacement) {
    return calls::replace(std::move(replacement));
}

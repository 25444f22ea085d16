/*
 * Forwards requests from exercise windows to whichever set of calls is in force. The functions
 * look the set up at the time of the call, so a replacement takes effect at once.
 */
#include "client/exercise_mode/exercise_mode.h"

#include "client/app/replaceable_calls.h"

namespace {

// Each member gets a callable, because calling an empty std::function throws.
exercise_mode_calls calls_doing_nothing() {
    return {
        .hide_study_tools = [] { return false; },
        .restore_study_tools = [](bool) {},
        .show_study_side_page = [](const QString&) {},
        .study_content_shown = [](const QString&) { return false; },
        .pass_selected_text = [](const QString&) {},
    };
}

using calls = replaceable_calls<exercise_mode_calls, calls_doing_nothing>;

} // namespace

exercise_mode_calls set_exercise_mode_calls(exercise_mode_calls replacement) {
    return calls::replace(std::move(replacement));
}

study_tools_hidden::study_tools_hidden() : visible_(calls::in_force().hide_study_tools()) {}

study_tools_hidden::~study_tools_hidden() {
    // The set is looked up again here, so one installed since the constructor receives the
    // visibility the earlier one reported.
    calls::in_force().restore_study_tools(visible_);
}

void show_study_side_page(const QString& mode) {
    calls::in_force().show_study_side_page(mode);
}

bool study_content_shown(const QString& conid) {
    return calls::in_force().study_content_shown(conid);
}

void pass_selected_text(const QString& txt) {
    calls::in_force().pass_selected_text(txt);
}

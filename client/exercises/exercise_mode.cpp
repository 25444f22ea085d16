/*
 * Passes an exercise window's requests on to a replaceable set of functions. Each request looks up
 * the set in force when it is called, so a replacement works at once, for windows already open
 * too.
 */
#include "client/exercises/exercise_mode.h"

namespace {

exercise_mode_calls& calls_in_force() {
    // Until a set is put in force, requests do nothing and both questions answer false. Being a
    // local static, the set is built on first use.
    static exercise_mode_calls calls{
        .hide_study_tools = [] { return false; },
        .restore_study_tools = [](bool) {},
        .show_study_side_page = [](const QString&) {},
        .getcontentshowstate = [](const QString&) { return false; },
        .setcurrentselecttext = [](const QString&) {},
    };
    return calls;
}

} // namespace

exercise_mode_calls set_exercise_mode_calls(exercise_mode_calls calls) {
    // Moved out before the new set moves in, so the caller can put it back later.
    exercise_mode_calls previous = std::move(calls_in_force());
    calls_in_force() = std::move(calls);
    return previous;
}

bool hide_study_tools() {
    return calls_in_force().hide_study_tools();
}

void restore_study_tools(bool visible) {
    calls_in_force().restore_study_tools(visible);
}

void show_study_side_page(const QString& mode) {
    calls_in_force().show_study_side_page(mode);
}

bool study_content_shown(const QString& conid) {
    return calls_in_force().getcontentshowstate(conid);
}

void pass_selected_text(const QString& txt) {
    calls_in_force().setcurrentselecttext(txt);
}

/*
 * Holds the side panel's one set of study window calls, which starts out as calls that do nothing
 * and can be swapped as a whole, with the previous set handed back to the installer.
 */
#include "client/sidepanel/control_studytree_calls.h"

#include "client/app/replaceable_calls.h"

namespace {

studytree_calls calls_doing_nothing() {
    // Every member is filled in because calling an empty std::function throws. The null dictionary
    // is the same answer as when no study client window is open.
    return {
        .action_functions = [](const QString&) {},
        .setcontentstate = [](const QString&, const QString&) {},
        .of_open_onlinechat = [] {},
        .open_write = [] {},
        .open_syntaxlibrary = [] {},
        .dictionary = []() -> const lookup_table* { return nullptr; },
        .play_movie = [](const QString&) {},
    };
}

using calls = replaceable_calls<studytree_calls, calls_doing_nothing>;

} // namespace

const studytree_calls& studytree_study_calls() {
    return calls::in_force();
}

studytree_calls set_studytree_calls(studytree_calls replacement) {
    return calls::replace(std::move(replacement));
}

#pragma once

#include <QString>
#include <functional>

class lookup_table;

// What the side panel's groups ask of the study window: to open a study
// mode's exercise window, to send a display switch to the lesson page, to
// open the online talk, the writing pad or the syntax notebook, the
// dictionary its search looks in and the tools bar that plays the animations
// of the search's result pages. The study window installs them
// (study_sidepanel_calls.h); until then each does nothing, and a test
// installs its own to see what the panel asks for.
struct studytree_calls {
    std::function<void(const QString& ftype)> action_functions;
    std::function<void(const QString& strtype, const QString& strstate)> setcontentstate;
    std::function<void()> of_open_onlinechat;
    std::function<void()> open_write;
    std::function<void()> open_syntaxlibrary;
    // The study client window's dictionary, null while none is open.
    std::function<const lookup_table*()> dictionary;
    std::function<void(const QString& text)> play_movie;
};

// The calls in force.
const studytree_calls& studytree_study_calls();

// Installs `calls`, each of which must be set, and returns the previous
// ones for the installer to put back.
studytree_calls set_studytree_calls(studytree_calls calls);

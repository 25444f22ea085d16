/*
 * Ties each study mode's name to its exercise window and its side page. mode_row turns a window
 * class and a pointer to a panel member into a row of plain function pointers, so callers handle
 * platform::Window and need not know the class. They find a row with study_mode_named and then
 * open, reach or update the window through it.
 */
#include "client/sidepanel/study_mode_table.h"

#include "client/exercise_mode/exercise_mode.h"
#include "client/page_exercises/wf_exercise.h"
#include "client/page_exercises/wf_syntax.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_stens.h"
#include "client/sidepanel/control_studytree.h"
#include "client/wordgame/wf_nwgame.h"

#include <algorithm>

namespace {

// A window already open keeps the lesson it has: it is only raised, and `lessondir` is not used.
// The null result tells the caller that there is no new window to show.
template <class W> platform::Window* open_exercise(QWidget* clients, const QString& lessondir) {
    if (W* open = global_window<W>()) {
        open->raise();
        return nullptr;
    }
    W* window = window_open<W>(clients);
    window->move(0, 0);
    // The choice is made while compiling. A window whose uo_1 has an initialize taking the lesson
    // folder gets it there; another must have setlessondir, or its row does not compile.
    if constexpr (requires { window->uo_1->initialize(lessondir); })
        window->uo_1->initialize(lessondir);
    else
        window->setlessondir(lessondir);
    return window;
}

// The row of a mode whose exercise window is `W` and whose side page is the
// panel's member `page`.
template <class W, auto page> constexpr study_mode_row mode_row(const char* mode) {
    // These lambdas capture nothing, so they convert to function pointers. The casts to W hold
    // only for a window of the same row, so pass what that row's open or open_window returned.
    return {
        mode,
        &open_exercise<W>,
        [] { return static_cast<platform::Window*>(global_window<W>()); },
        [](platform::Window& window) { static_cast<W&>(window).languagechanged(); },
        [](platform::Window& window) { static_cast<W&>(window).interfacechanged(); },
        [](const control_studytree& panel) -> control_studytree_sidepage* { return panel.*page; }};
}

} // namespace

// The size stands in the header as well. If it is larger than the number of rows, the rest are
// filled with null pointers.
const std::array<study_mode_row, 7> study_modes = {{
    mode_row<wf_partact, &control_studytree::uo_partact>(study_mode::partact),
    mode_row<wf_followread, &control_studytree::uo_followread>(study_mode::followread),
    mode_row<wf_fullread, &control_studytree::uo_fullread>(study_mode::fullread),
    mode_row<wf_stens, &control_studytree::uo_stens>(study_mode::stens),
    mode_row<wf_syntax, &control_studytree::uo_syntax>(study_mode::syntax),
    mode_row<wf_nwgame, &control_studytree::uo_nwgame>(study_mode::nwordgame),
    mode_row<wf_exercise, &control_studytree::uo_exercise>(study_mode::exercise),
}};

const study_mode_row* study_mode_named(const QString& name, Qt::CaseSensitivity sensitivity) {
    const auto row = std::ranges::find_if(study_modes, [&](const study_mode_row& mode) {
        return name.compare(QLatin1String(mode.mode), sensitivity) == 0;
    });
    // The pointer leads into the constant table, so it stays valid and is not the caller's to
    // delete.
    return row == study_modes.end() ? nullptr : &*row;
}

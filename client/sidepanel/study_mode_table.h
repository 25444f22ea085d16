#pragma once

#include <QString>
#include <array>

class QWidget;
class control_studytree;
class control_studytree_sidepage;
namespace platform {
class Window;
}

// A study mode: its name (a `study_mode` constant), its exercise window and
// its page in the side panel.
struct study_mode_row {
    const char* mode;
    // Opens the mode's exercise window inside `clients`, unshown, for the
    // lesson in `lessondir` and returns it; raises the open one instead and
    // returns null.
    platform::Window* (*open)(QWidget* clients, const QString& lessondir);
    // The mode's exercise window while it is open, else null.
    platform::Window* (*open_window)();
    // Tell the open window `window` of this mode that the interface language
    // or the skin changed.
    void (*languagechanged)(platform::Window& window);
    void (*interfacechanged)(platform::Window& window);
    control_studytree_sidepage* (*side_page)(const control_studytree& panel);
};

// Every study mode once: the study client window opens and reaches exercise
// windows and the side panel shows pages only through this table.
extern const std::array<study_mode_row, 7> study_modes;

// The row of the mode named `name`, else null. The side panel matches the
// name exactly, the study client window in any letter case.
const study_mode_row* study_mode_named(const QString& name, Qt::CaseSensitivity sensitivity);

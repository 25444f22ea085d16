#pragma once

#include <QString>
#include <array>

class QWidget;
class control_studytree;
class control_studytree_sidepage;
namespace platform {
class Window;
}

// A study mode: its name (a `study_mode` constant), how its exercise window
// opens, and its page in the side panel.
struct study_mode_row {
    const char* mode;
    // Opens the mode's exercise window inside `clients`, unshown, for the
    // lesson in `lessondir` and returns it; raises the open one instead and
    // returns null.
    platform::Window* (*open)(QWidget* clients, const QString& lessondir);
    control_studytree_sidepage* (*side_page)(const control_studytree& panel);
};

// Every study mode once: the study client window opens exercise windows and
// the side panel shows pages only through this table.
extern const std::array<study_mode_row, 7> study_modes;

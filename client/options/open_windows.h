#pragma once

class QWidget;

// The open top-level window of that system name (`w_study`, `w_main`, ...),
// or nullptr. The option windows find the windows they tell of a change by
// name, so they need none of those windows' libraries.
QWidget* open_window_named(const char* name);

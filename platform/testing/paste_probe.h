#pragma once

#include <QString>
#include <QWidget>
#include <vector>

// A program's text field, multi-line or a line, under the name the probe
// prints for it.
struct ProbedField {
    QString name;
    QWidget* field;
};

// Pastes into each shown field through every route a learner has on X11:
// ctrl+v, Shift+Insert, a middle click (the selection) and the context menu's
// Paste, first with nothing copied on the display, then while another
// program (`clipboard_owner`) holds a copy, then after that program has
// ended, which the menu meets while it is open. Prints a line per field and
// stage, "<name> <empty|copied|gone> <ctrl+v> <shift+insert> <middle>
// <menu>", each route's outcome being "kept" (the text as it was), "pasted"
// (the copy's plain text put in) or "changed", then "done"; what a program
// whose paste fails does is end before. Returns the program's exit status.
int probe_pastes(const std::vector<ProbedField>& fields);

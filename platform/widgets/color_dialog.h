#pragma once

#include <QWidget>
#include <functional>
#include <vector>

// The runtime's colour-choice dialog: modal, it opens on `color` with
// `custom` as its first custom colours (runtime colours, red in the low
// byte). When the learner confirms, `color` takes the choice and 1 is
// returned; a cancel leaves it and returns 0.
int choose_color_dialog(QWidget* parent, long& color, std::vector<long>& custom);

// What answers choose_color_dialog; tests install their own. Returns the one
// it replaces; an empty one restores the system's dialog.
using ColorChooser = std::function<int(long& color, std::vector<long>& custom)>;
ColorChooser set_color_chooser(ColorChooser chooser);

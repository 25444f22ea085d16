#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace platform {

// Where a window opens whose place was kept from an earlier run, given the
// available areas of the screens, the primary first: where it was while it
// lies wholly on them, so that a window may span two screens; otherwise,
// as after a change to a smaller or fewer screens, on the screen that holds
// the most of it (the primary when none holds any), no larger than that
// screen and moved the least that brings it inside.
QRect reachable_place(const QRect& kept, const QList<QRect>& screens);

// Brings a window that was given its kept place onto the screens of the
// display, as reachable_place says.
void keep_within_reach(QWidget& window);

} // namespace platform

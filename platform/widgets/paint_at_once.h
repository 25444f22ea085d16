#pragma once

class QWidget;

namespace platform {

// Puts a window that was just shown on the screen at once, for a notice that
// stands while the program works without returning to the event loop: waits
// until the system has mapped it, for half a second at most and taking no
// input meanwhile, then paints it.
void paint_at_once(QWidget& window);

} // namespace platform

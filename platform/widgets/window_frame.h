#pragma once

class QWidget;

namespace platform {

// Gives a window a title bar with its close box only, at the size it has
// now: no minimise or maximise box and no frame to size it by.
void keep_close_box_only(QWidget& window);

} // namespace platform

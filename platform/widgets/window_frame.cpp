/*
 * Replaces all the window's flags, which hides a window already shown, then pins its current size.
 */
#include "platform/widgets/window_frame.h"

#include <QWidget>

namespace platform {

void keep_close_box_only(QWidget& window) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(window.size());
}

} // namespace platform

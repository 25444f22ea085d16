/*
 * Keeps one pointer shape for the whole program and shows the hourglass through Qt's stack of
 * override cursors. Setting the current shape again does nothing, so each push is matched by a
 * single pop.
 */
#include "platform/widgets/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
PointerShape shape = PointerShape::Arrow;
}

void set_pointer_shape(PointerShape new_shape) {
    if (new_shape == shape)
        return;
    platform::restore_pointer_shape();
    shape = new_shape;
    if (shape == PointerShape::HourGlass && qobject_cast<QGuiApplication*>(qApp))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

PointerShape current_pointer_shape() {
    return shape;
}

namespace platform {
void restore_pointer_shape() {
    // Without a GUI application only the stored shape changes.
    if (shape == PointerShape::HourGlass && qobject_cast<QGuiApplication*>(qApp))
        QGuiApplication::restoreOverrideCursor();
    shape = PointerShape::Arrow;
}
} // namespace platform

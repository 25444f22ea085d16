#include "client/controls/window_drag.h"

#include <QWidget>
#include <QWindow>

int windowmove(QWidget* whandle) {
    if (whandle && whandle->window()->windowHandle())
        whandle->window()->windowHandle()->startSystemMove();
    return 1;
}

void windowresize(QWidget* phandle) {
    if (phandle && phandle->window()->windowHandle())
        phandle->window()->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

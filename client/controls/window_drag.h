#pragma once

class QWidget;

// Borderless windows are dragged and resized by the system's own move and
// bottom-right resize, started from a press on the window's background. The
// window stands for the runtime's window handle; a null one does nothing.
int windowmove(QWidget* whandle);
void windowresize(QWidget* phandle);

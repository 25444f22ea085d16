#pragma once

#include <Qt>
#include <memory>

class QWidget;
class QWindow;

// Borderless windows are dragged and resized by the system's own move and
// bottom-right resize, started from a press on the window's background. The
// widget stands for the runtime's window handle: any widget names its
// top-level window, and a null one, or one whose window was never shown,
// does nothing.
int windowmove(QWidget* whandle);
void windowresize(QWidget* phandle);

// The system's move and resize loops of a top-level window; tests put a
// recording one in place.
class SystemDrags {
  public:
    virtual ~SystemDrags() = default;
    virtual void move(QWindow& window) = 0;
    virtual void resize(QWindow& window, Qt::Edges edges) = 0;
};

// Installs `drags` (nullptr restores the system's) and returns the old one.
std::unique_ptr<SystemDrags> set_system_drags(std::unique_ptr<SystemDrags> drags);

/*
 * Finds the top-level window of a widget and asks the installed SystemDrags to move or size it.
 * Replacing that object redirects later drags from both functions.
 */
#include "client/controls/window_drag.h"

#include <QWidget>
#include <QWindow>

namespace {

class WindowSystemDrags final : public SystemDrags {
  public:
    void move(QWindow& window) override { window.startSystemMove(); }
    void resize(QWindow& window, Qt::Edges edges) override { window.startSystemResize(edges); }
};

std::unique_ptr<SystemDrags>& current_drags() {
    // Never destroyed: it holds no state, and a drag may start as the program ends.
    static auto& drags = *new std::unique_ptr<SystemDrags>(std::make_unique<WindowSystemDrags>());
    return drags;
}

QWindow* top_level_window(QWidget* widget) {
    // The handle is null until the native window is created, so both callers test the result.
    return widget ? widget->window()->windowHandle() : nullptr;
}

} // namespace

int windowmove(QWidget* whandle) {
    if (QWindow* window = top_level_window(whandle))
        current_drags()->move(*window);
    // The answer is 1 even when no move was started.
    return 1;
}

void windowresize(QWidget* phandle) {
    if (QWindow* window = top_level_window(phandle))
        current_drags()->resize(*window, Qt::BottomEdge | Qt::RightEdge);
}

std::unique_ptr<SystemDrags> set_system_drags(std::unique_ptr<SystemDrags> drags) {
    if (!drags)
        drags = std::make_unique<WindowSystemDrags>();
    // After the swap `drags` holds the former object; passing it back in later undoes the
    // replacement.
    std::swap(drags, current_drags());
    return drags;
}

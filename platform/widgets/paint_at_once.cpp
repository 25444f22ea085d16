/*
 * Gets a newly shown window painted while the caller keeps control: a short nested event loop runs
 * until the window system exposes the window or a timer ends the wait, and the widget is then
 * repainted at once.
 */
#include "platform/widgets/paint_at_once.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Ends `loop` once `window` is exposed, which an event of its own tells.
class ExposureWait final : public QObject {
  public:
    ExposureWait(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {
        window_.installEventFilter(this);
    }
    ~ExposureWait() override { window_.removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Qt also sends Expose when a window stops being exposed, so the event type alone does not
        // end the wait.
        if (event->type() == QEvent::Expose && window_.isExposed())
            loop_.quit();
        return false;
    }

  private:
    QWindow& window_;
    QEventLoop& loop_;
};

} // namespace

namespace platform {

void paint_at_once(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!window.isVisible() || !handle)
        return;
    if (!handle->isExposed()) {
        QEventLoop wait;
        // Declared after `wait`, so the filter is removed before the loop it refers to goes away.
        const ExposureWait watch(*handle, wait);
        QTimer::singleShot(500, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window.repaint();
}

} // namespace platform

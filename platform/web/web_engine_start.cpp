#include "platform/web/web_engine_start.h"

#include "platform/web/web_engine.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// Waits for the window's first paint, then starts the engine from the event
// loop, after the painted window has reached the screen.
class StartAfterFirstPaint : public QObject {
  public:
    explicit StartAfterFirstPaint(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                web_engine().start();
                deleteLater();
            });
        }
        return false;
    }
};

} // namespace

void start_web_engine_once_shown(QWidget& window) {
    new StartAfterFirstPaint(window);
}

} // namespace platform

#pragma once

// Waits that handle events as they come. QTest::qWaitFor and QTest::qWait
// sleep 10 ms after each pass over the pending events; the web engine runs
// its browser side on this thread as a long chain of posted tasks, each
// posted by the one before, so those sleeps stretched a page load that takes
// a fraction of a second to several seconds. These sleep only while nothing
// is pending.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace testing_support {

// How long a test waits for a web page to load or to answer.
constexpr int page_wait_ms = 30000;

// True as soon as the predicate holds, false when it still does not after
// `timeout_ms`. The predicate is checked after each pass over the events,
// and at least every 10 ms, for changes that come without an event.
template <typename Predicate>
[[nodiscard]] bool wait_for(Predicate predicate, int timeout_ms = 5000) {
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeout_ms, Qt::PreciseTimer);
    QTimer tick;
    tick.start(10);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Outside an event loop, objects deleted later go only when asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            return true;
    }
    return predicate();
}

// Handles events for `ms` milliseconds.
inline void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace testing_support

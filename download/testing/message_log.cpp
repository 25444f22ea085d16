/*
 * Collects the messages posted to a window in arrival order, and lets a test run the Qt event loop
 * until what it waits for has happened.
 */
#include "download/testing/message_log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace drovane_testing {

namespace {

constexpr int guard_ms = 20000;

} // namespace

MessageLog::MessageLog()
    : port_(
          new platform::WindowPort(&window_, [this](unsigned m, std::uintptr_t w, std::intptr_t l) {
              messages_.push_back({m, w, l});
              return 0L;
          })) {}

// Cutting wparam to 32 bits first makes both 0xFFFFFFFF and its 64-bit sign-extended form read
// back as -1.
std::vector<int> MessageLog::codes(unsigned message, int slot) const {
    std::vector<int> found;
    for (const PostedMessage& posted : messages_)
        if (posted.message == message && posted.lparam == slot)
            found.push_back(static_cast<int>(static_cast<std::uint32_t>(posted.wparam)));
    return found;
}

bool wait_until(const std::function<bool()>& done) {
    const QDeadlineTimer guard(guard_ms);
    while (!done()) {
        // The condition is asked before the clock, so one that already holds succeeds without any
        // event being processed.
        if (guard.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

} // namespace drovane_testing

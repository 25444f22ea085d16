#pragma once

#include "platform/core/window_messages.h"

#include <QThread>
#include <cstdint>

// Messages that other programs send to this program's windows. Each runs on
// its window's thread: from the event loop, or while that thread itself waits
// for a send to another program, so that two programs sending to each other
// do not wait for ever.

namespace platform {

struct SentMessage {
    QThread* thread;
    WindowHandle handle;
    std::uint32_t message;
    std::uint32_t wparam;
    std::int32_t lparam;
    // The handler's result goes back on it; the message owns it.
    int reply_socket;
};

// Queues `sent` for the thread of `port` and wakes that thread.
void hand_over_sent(const SentMessage& sent, WindowPort& port);

// Runs and answers every message queued for the calling thread.
void serve_sent_messages();

// Answers 0 to every message queued for the window `handle`, which has gone,
// so that no sender waits for a window that will never run its handler.
void refuse_sent_messages(WindowHandle handle);

// Marks the calling thread as waiting for a send of its own while alive:
// messages sent to its windows then make wake_descriptor() readable.
class SendWait {
  public:
    SendWait();
    ~SendWait();
    SendWait(const SendWait&) = delete;
    SendWait& operator=(const SendWait&) = delete;

    int wake_descriptor() const;
    // Runs what has come for the thread and clears the wake-up.
    void serve();
};

} // namespace platform

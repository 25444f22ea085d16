/*
 * Brings messages sent to a window over to the thread that must handle them, and writes the result
 * back on each sender's socket. hand_over_sent queues a message and announces it twice: by a
 * queued call for a thread in its event loop, and by an eventfd for a thread held in a SendWait.
 * Both ways end in serve_sent_messages, so whichever comes first does the work and the other finds
 * nothing left.
 */
#include "platform/sent_messages.h"

#include "platform/local_socket.h"
#include "platform/message_frame.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex sent_mutex;
std::deque<SentMessage> queued;
// The threads waiting for a send of their own, with the descriptor that wakes
// each.
std::map<QThread*, int> waiting;

struct ThreadWake {
    const int socket = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Sends made from a handler that runs during a wait nest.
    int depth = 0;
    ~ThreadWake() {
        if (socket >= 0)
            close(socket);
    }
};
thread_local ThreadWake wake;

// Takes out the oldest entry for this thread. The lock is gone before the caller handles the
// message, since a handler may send in turn and need sent_mutex itself.
std::optional<SentMessage> next_for(QThread* thread) {
    const std::lock_guard lock(sent_mutex);
    for (auto at = queued.begin(); at != queued.end(); ++at) {
        if (at->thread == thread) {
            const SentMessage next = *at;
            queued.erase(at);
            return next;
        }
    }
    return std::nullopt;
}

} // namespace

void hand_over_sent(const SentMessage& sent, WindowPort& port) {
    {
        // Lookup and wake-up share one lock, so a SendWait that ends cannot remove its descriptor
        // between them.
        const std::lock_guard lock(sent_mutex);
        queued.push_back(sent);
        const auto found = waiting.find(sent.thread);
        if (found != waiting.end())
            eventfd_write(found->second, 1);
    }
    QMetaObject::invokeMethod(&port, &serve_sent_messages, Qt::QueuedConnection);
}

void serve_sent_messages() {
    while (const auto sent = next_for(QThread::currentThread())) {
        const long result = send_message(sent->handle, sent->message, sent->wparam, sent->lparam);
        // A sender that has gone meanwhile just misses the answer.
        write_all(sent->reply_socket, encode_reply(result));
        close(sent->reply_socket);
    }
}

SendWait::SendWait() {
    const std::lock_guard lock(sent_mutex);
    // Only the outermost wait registers the thread: a nested one takes depth from 1 to 2 and back,
    // and the entry stays until depth is 0 again.
    if (wake.depth++ == 0)
        waiting[QThread::currentThread()] = wake.socket;
}

SendWait::~SendWait() {
    const std::lock_guard lock(sent_mutex);
    if (--wake.depth == 0)
        waiting.erase(QThread::currentThread());
}

int SendWait::wake_socket() const {
    return wake.socket;
}

void SendWait::serve() {
    eventfd_t count;
    // Resets the counter before the queue is drained, so a message queued after this read raises
    // it again and is not missed.
    eventfd_read(wake.socket, &count);
    serve_sent_messages();
}

} // namespace platform

#include "platform/core/sent_messages.h"

#include "platform/core/exit_destructors.h"
#include "platform/core/local_socket.h"
#include "platform/core/message_frame.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex sent_mutex;
// Both never destroyed, as threads may send and wait after main.
std::deque<SentMessage>& queued = *new std::deque<SentMessage>;
// The threads waiting for a send of their own, with the descriptor that wakes
// each.
std::map<QThread*, int>& waiting = *new std::map<QThread*, int>;

struct ThreadWake {
    const int descriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Sends made from a handler that runs during a wait nest.
    int depth = 0;
    ~ThreadWake() {
        if (descriptor >= 0)
            close(descriptor);
    }
};
// Ends with its thread, closing the descriptor.
EXIT_DESTRUCTOR_ALLOWED_BEGIN
thread_local ThreadWake wake;
EXIT_DESTRUCTOR_ALLOWED_END

template <typename Predicate> std::optional<SentMessage> take_first(Predicate wanted) {
    const std::lock_guard lock(sent_mutex);
    const auto found = std::find_if(queued.begin(), queued.end(), wanted);
    if (found == queued.end())
        return std::nullopt;
    const SentMessage next = *found;
    queued.erase(found);
    return next;
}

// A sender that has gone meanwhile just misses the answer.
void answer(const SentMessage& sent, long result) {
    write_all(sent.reply_socket, encode_reply(result));
    close(sent.reply_socket);
}

} // namespace

void hand_over_sent(const SentMessage& sent, WindowPort& port) {
    {
        const std::lock_guard lock(sent_mutex);
        queued.push_back(sent);
        const auto found = waiting.find(sent.thread);
        if (found != waiting.end())
            eventfd_write(found->second, 1);
    }
    QMetaObject::invokeMethod(&port, &serve_sent_messages, Qt::QueuedConnection);
}

void serve_sent_messages() {
    QThread* const here = QThread::currentThread();
    while (const auto sent = take_first([here](const SentMessage& s) { return s.thread == here; }))
        answer(*sent, send_message(sent->handle, sent->message, sent->wparam, sent->lparam));
}

void refuse_sent_messages(WindowHandle handle) {
    while (const auto sent =
               take_first([handle](const SentMessage& s) { return s.handle == handle; }))
        answer(*sent, 0);
}

SendWait::SendWait() {
    const std::lock_guard lock(sent_mutex);
    if (wake.depth++ == 0)
        waiting[QThread::currentThread()] = wake.descriptor;
}

SendWait::~SendWait() {
    const std::lock_guard lock(sent_mutex);
    if (--wake.depth == 0)
        waiting.erase(QThread::currentThread());
}

int SendWait::wake_descriptor() const {
    return wake.descriptor;
}

void SendWait::serve() {
    eventfd_t count;
    eventfd_read(wake.descriptor, &count);
    serve_sent_messages();
}

} // namespace platform

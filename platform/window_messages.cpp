#include "platform/window_messages.h"

#include "platform/runtime_error.h"

#include <QMutex>
#include <QPointer>
#include <map>

namespace {

QMutex ports_mutex;
std::map<WindowHandle, platform::WindowPort*> ports;
WindowHandle last_handle = 0x10000;

} // namespace

namespace platform {

WindowPort::WindowPort(QObject* owner, Handler handler)
    : QObject(owner), handler_(std::move(handler)) {
    QMutexLocker lock(&ports_mutex);
    handle_ = ++last_handle;
    ports[handle_] = this;
}

WindowPort::~WindowPort() {
    QMutexLocker lock(&ports_mutex);
    ports.erase(handle_);
}

long WindowPort::deliver(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
    long result = 0;
    run_script(QStringLiteral("window message %1").arg(message),
               [&] { result = handler_(message, wparam, lparam); });
    return result;
}

void WindowPort::accept_messages_with(const QByteArray&) {}

bool WindowPort::enqueue(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
    {
        QMutexLocker lock(&queue_mutex_);
        queue_.push_back({message, wparam, lparam});
    }
    return QMetaObject::invokeMethod(this, "deliver_next", Qt::QueuedConnection);
}

// One wake-up per message, so messages keep their order among the window's
// other events.
void WindowPort::deliver_next() {
    Message next;
    {
        QMutexLocker lock(&queue_mutex_);
        if (queue_.empty())
            return;
        next = queue_.front();
        queue_.pop_front();
    }
    deliver(next.message, next.wparam, next.lparam);
}

} // namespace platform

bool post_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam) {
    // The lock keeps the port alive until the message is queued; messages
    // still queued for a port that is destroyed later go with it.
    QMutexLocker lock(&ports_mutex);
    const auto found = ports.find(handle);
    if (found == ports.end())
        return false;
    return found->second->enqueue(message, wparam, lparam);
}

long send_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam) {
    QPointer<platform::WindowPort> port;
    {
        QMutexLocker lock(&ports_mutex);
        const auto found = ports.find(handle);
        if (found == ports.end())
            return 0;
        port = found->second;
    }
    return port ? port->deliver(message, wparam, lparam) : 0;
}

// Placeholders until messages between programs land.
QByteArray new_message_token() {
    return {};
}

void set_message_token(WindowHandle, const QByteArray&) {}

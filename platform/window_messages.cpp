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

} // namespace platform

bool post_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam) {
    // The lock keeps the port alive until the message is queued; Qt drops
    // messages still queued for a port that is destroyed later.
    QMutexLocker lock(&ports_mutex);
    const auto found = ports.find(handle);
    if (found == ports.end())
        return false;
    platform::WindowPort* port = found->second;
    return QMetaObject::invokeMethod(
        port, [port, message, wparam, lparam] { port->deliver(message, wparam, lparam); },
        Qt::QueuedConnection);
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

#include "platform/core/window_messages.h"

#include "platform/core/message_tokens.h"
#include "platform/core/program_messages.h"
#include "platform/core/runtime_error.h"
#include "platform/core/sent_messages.h"
#include "platform/core/window_ports.h"

#include <QPointer>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int window_number_bits = 9;
constexpr WindowHandle max_window_number = (1 << window_number_bits) - 1;

struct PortEntry {
    platform::WindowPort* port;
    // Messages from other programs must carry it; empty takes none.
    QByteArray token;
};

// Never destroyed: a worker cut short at the program's end may still post
// after main, and finds no port.
std::mutex ports_mutex;
auto& ports = *new std::map<WindowHandle, PortEntry>;
WindowHandle last_window_number = 0;

// Linux process ids fit in 22 bits, so the handle stays a positive 32-bit
// number. 0 when all of the process's numbers are taken.
WindowHandle free_handle() {
    static const auto process_bits =
        static_cast<WindowHandle>(static_cast<std::uint32_t>(getpid()) << window_number_bits);
    for (WindowHandle tried = 0; tried < max_window_number; ++tried) {
        last_window_number = last_window_number % max_window_number + 1;
        const WindowHandle handle = process_bits | last_window_number;
        if (ports.count(handle) == 0)
            return handle;
    }
    return 0;
}

bool is_own(WindowHandle handle) {
    return platform::owner_process(handle) == getpid();
}

} // namespace

namespace platform {

WindowPort::WindowPort(QObject* owner, Handler handler)
    : QObject(owner), handler_(std::move(handler)) {
    {
        const std::lock_guard lock(ports_mutex);
        handle_ = free_handle();
        if (handle_ != 0)
            ports[handle_] = {this, {}};
    }
    listen_to_other_programs();
}

WindowPort::~WindowPort() {
    {
        const std::lock_guard lock(ports_mutex);
        ports.erase(handle_);
    }
    refuse_sent_messages(handle_);
}

long WindowPort::deliver(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
    long result = 0;
    run_script(QStringLiteral("window message %1").arg(message),
               [&] { result = handler_(message, wparam, lparam); });
    return result;
}

void WindowPort::accept_messages_with(const QByteArray& token) {
    const std::lock_guard lock(ports_mutex);
    const auto found = ports.find(handle_);
    if (found != ports.end())
        found->second.token = token;
}

bool WindowPort::enqueue(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
    {
        const std::lock_guard lock(queue_mutex_);
        queue_.push_back({message, wparam, lparam});
    }
    return QMetaObject::invokeMethod(this, "deliver_next", Qt::QueuedConnection);
}

// One wake-up per message, so messages keep their order among the window's
// other events.
void WindowPort::deliver_next() {
    Message next;
    {
        const std::lock_guard lock(queue_mutex_);
        if (queue_.empty())
            return;
        next = queue_.front();
        queue_.pop_front();
    }
    deliver(next.message, next.wparam, next.lparam);
}

pid_t owner_process(WindowHandle handle) {
    return handle > 0 ? pid_t(handle >> window_number_bits) : 0;
}

bool use_port_from_program(WindowHandle handle, const QByteArray& token,
                           const std::function<void(WindowPort&)>& use) {
    const std::lock_guard lock(ports_mutex);
    const auto found = ports.find(handle);
    if (found == ports.end() || !same_token(found->second.token, token))
        return false;
    use(*found->second.port);
    return true;
}

} // namespace platform

bool post_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam) {
    {
        // The lock keeps the port alive until the message is queued; messages
        // still queued for a port that is destroyed later go with it.
        const std::lock_guard lock(ports_mutex);
        const auto found = ports.find(handle);
        if (found != ports.end())
            return found->second.port->enqueue(message, wparam, lparam);
    }
    if (handle <= 0 || is_own(handle))
        return false;
    return platform::post_to_program(handle, message, std::uint32_t(wparam), std::int32_t(lparam));
}

long send_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam) {
    QPointer<platform::WindowPort> port;
    {
        const std::lock_guard lock(ports_mutex);
        const auto found = ports.find(handle);
        if (found != ports.end())
            port = found->second.port;
    }
    if (port)
        return port->deliver(message, wparam, lparam);
    if (handle <= 0 || is_own(handle))
        return 0;
    return platform::send_to_program(handle, message, std::uint32_t(wparam), std::int32_t(lparam));
}

#include "moc_window_messages.cpp"

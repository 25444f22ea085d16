#pragma once

#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// Window handles and messages between threads, libraries and programs.
// A window takes a handle by owning a WindowPort; a message posted to the
// handle, from any thread, runs the port's handler on the window's thread.
// A handle is a positive number that can be handed to another program of the
// same user, which can then post or send to it. A port takes messages from
// another program only when they carry the token it was given.

using WindowHandle = std::int32_t;
constexpr unsigned wm_user = 1024;

namespace platform {

class WindowPort : public QObject {
    Q_OBJECT
  public:
    using Handler =
        std::function<long(unsigned message, std::uintptr_t wparam, std::intptr_t lparam)>;

    // The port is a child of `owner` and lives and dies with it.
    WindowPort(QObject* owner, Handler handler);
    ~WindowPort() override;

    WindowHandle handle() const { return handle_; }
    long deliver(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);
    // Queues a message for the window's thread; safe from any thread.
    bool enqueue(unsigned message, std::uintptr_t wparam, std::intptr_t lparam);

    // From now on messages from other programs reach the port when they
    // carry `token`; a port without a token takes none.
    void accept_messages_with(const QByteArray& token);

  private:
    struct Message {
        unsigned message;
        std::uintptr_t wparam;
        std::intptr_t lparam;
    };
    Q_INVOKABLE void deliver_next();

    WindowHandle handle_;
    Handler handler_;
    // The messages travel in the port's own queue, under a lock that the
    // thread checker sees; Qt's event carries only the wake-up.
    std::mutex queue_mutex_;
    std::deque<Message> queue_;
};

} // namespace platform

// Queues the message for the window; safe from any thread. False when no
// window has that handle.
bool post_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam);
// Runs the window's handler and waits for its result: in this program on the
// calling thread, which must be the window's; in another program the caller
// waits, serving messages sent to its own windows meanwhile, so two programs
// sending to each other at once do not deadlock. 0 when no window has that
// handle, also when its program is gone.
long send_message(WindowHandle handle, unsigned message, std::uintptr_t wparam,
                  std::intptr_t lparam);

// A fresh random token, for a pair of programs that must know each other.
QByteArray new_message_token();
// Messages to `handle`, a window of another program, carry `token` from now on.
void set_message_token(WindowHandle handle, const QByteArray& token);

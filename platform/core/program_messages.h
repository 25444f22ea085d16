#pragma once

#include "platform/core/window_messages.h"

#include <QByteArray>
#include <cstdint>
#include <sys/types.h>

// Window messages to and from other programs of the same user, over a local
// socket per process in the user's private runtime folder.

namespace platform {

// Where the program `process` listens; empty when there is no usable folder.
QByteArray program_socket_path(pid_t process);

// Starts, once per process, taking messages from other programs.
void listen_to_other_programs();

// Hands the message to the program that owns `handle`; true when handed
// over, which does not mean that the window exists or takes it.
bool post_to_program(WindowHandle handle, unsigned message, std::uint32_t wparam,
                     std::int32_t lparam);
// The result of the window's handler; 0 when the program is gone, ends while
// handling, or refuses the message. While waiting, messages sent to this
// thread's windows are served.
long send_to_program(WindowHandle handle, unsigned message, std::uint32_t wparam,
                     std::int32_t lparam);

} // namespace platform

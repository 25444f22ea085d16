#pragma once

#include "platform/core/window_messages.h"

#include <QByteArray>
#include <functional>
#include <sys/types.h>

// What the messages between programs need of this program's window ports.

namespace platform {

// The process whose window `handle` is: handles are the process id followed
// by nine bits that number the process's windows.
pid_t owner_process(WindowHandle handle);

// Runs `use` on the port of `handle` when the port takes messages from other
// programs that carry `token`. The port stays alive while `use` runs. False
// when this program has no such port or the port refuses the token.
bool use_port_from_program(WindowHandle handle, const QByteArray& token,
                           const std::function<void(WindowPort&)>& use);

} // namespace platform

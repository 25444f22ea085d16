#pragma once

namespace platform {

// Whether the other end of a TCP connection made to this process over IPv4
// on this machine is a socket that another process holds. False where this
// process holds it, and where that cannot be told (the other end has gone
// already, or the system does not say), so that a caller favouring its own
// connections never counts one of them as another program's.
bool held_by_another_process(int connected_socket);

} // namespace platform

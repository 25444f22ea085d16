#pragma once

namespace platform {

// Whether the other end of a TCP connection made to this process over IPv4
// on this machine is a socket that another process holds. False only where
// this process is seen to hold it: where that cannot be told (the other end
// has closed or reset already, or the system does not say), true, so that a
// caller favouring its own connections never counts another program's as
// one of them.
bool held_by_another_process(int connected_socket);

} // namespace platform

#pragma once

#include <functional>
#include <vector>

namespace platform {

// Which of the TCP connections made to this process over IPv4 on this
// machine come from a socket that this process holds, as the system's
// socket diagnostics tell it: one whose other end another account made is
// told at once, without a look at this process's descriptors; those of this
// account are told by a single look over them for the whole batch. One that
// cannot be told (its other end closed or reset already, or the system not
// answering) counts as another program's, so that a caller favouring its
// own connections never counts another program's as one of them.
std::vector<bool> made_here(const std::vector<int>& connected_sockets);

// The inodes of the sockets among this process's descriptors, in order: one
// look over them.
std::vector<unsigned long> sockets_held_here();

// made_here with `look` in place of sockets_held_here.
std::vector<bool> made_here(const std::vector<int>& connected_sockets,
                            const std::function<std::vector<unsigned long>()>& look);

} // namespace platform

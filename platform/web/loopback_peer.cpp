#include "platform/web/loopback_peer.h"

#include <dirent.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The inode of the socket at the other end, asked of the system's socket
// diagnostics; 0 when it is not found, and for an end that no descriptor
// holds any more.
unsigned long peer_inode(int connected_socket) {
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t length = sizeof local;
    if (::getsockname(connected_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET)
        return 0;
    length = sizeof peer;
    if (::getpeername(connected_socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET)
        return 0;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0U;
    // The other end's own address comes first, as it sees the connection.
    message.request.id.idiag_sport = peer.sin_port;
    message.request.id.idiag_dport = local.sin_port;
    message.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    message.request.id.idiag_dst[0] = local.sin_addr.s_addr;
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    const int diagnostics = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostics < 0)
        return 0;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    alignas(nlmsghdr) char answer[1024];
    ssize_t got = -1;
    if (::sendto(diagnostics, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) == ssize_t(sizeof message))
        got = ::recv(diagnostics, answer, sizeof answer, 0);
    ::close(diagnostics);
    const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
    if (got < 0 || !NLMSG_OK(header, size_t(got)) || header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
        header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
        return 0;
    return static_cast<const inet_diag_msg*>(NLMSG_DATA(header))->idiag_inode;
}

// Whether one of this process's descriptors is the socket of that inode.
bool held_here(unsigned long inode) {
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return false;
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    bool found = false;
    char target[64];
    while (const dirent* entry = ::readdir(descriptors)) {
        const ssize_t size =
            ::readlinkat(::dirfd(descriptors), entry->d_name, target, sizeof target);
        if (size > 0 && std::string(target, size_t(size)) == wanted) {
            found = true;
            break;
        }
    }
    ::closedir(descriptors);
    return found;
}

} // namespace

bool held_by_another_process(int connected_socket) {
    const unsigned long inode = peer_inode(connected_socket);
    return inode == 0 || !held_here(inode);
}

} // namespace platform

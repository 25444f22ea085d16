#include "platform/web/loopback_peer.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The other end of a connection: the account that made its socket, and the
// socket's inode, 0 where it was not found or no descriptor holds it any
// more.
struct PeerSocket {
    unsigned uid = 0;
    unsigned long inode = 0;
};

// Asks the socket diagnostics, through `diagnostics`, for the other end of
// the connection; `sequence` tells its answer from any other.
PeerSocket peer_socket(int diagnostics, int connected_socket, unsigned sequence) {
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t length = sizeof local;
    if (::getsockname(connected_socket, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET)
        return {};
    length = sizeof peer;
    if (::getpeername(connected_socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
        peer.sin_family != AF_INET)
        return {};
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.header.nlmsg_seq = sequence;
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
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(diagnostics, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) != ssize_t(sizeof message))
        return {};
    // The system answers before sending returns; an answer to an earlier
    // question that was not read is passed over.
    alignas(nlmsghdr) char answer[1024];
    for (;;) {
        const ssize_t got = ::recv(diagnostics, answer, sizeof answer, MSG_DONTWAIT);
        const auto* header = reinterpret_cast<const nlmsghdr*>(answer);
        if (got < 0 || !NLMSG_OK(header, size_t(got)))
            return {};
        if (header->nlmsg_seq != sequence)
            continue;
        if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
            header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
            return {};
        const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
        return {found->idiag_uid, found->idiag_inode};
    }
}

// Whether the other end has not closed the connection yet: a cheaper
// question than the diagnostics', which spares them a flood of connections
// closed at once.
bool still_open(int connected_socket) {
    tcp_info info{};
    socklen_t length = sizeof info;
    return ::getsockopt(connected_socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 &&
           info.tcpi_state == TCP_ESTABLISHED;
}

} // namespace

std::vector<unsigned long> sockets_held_here() {
    std::vector<unsigned long> inodes;
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return inodes;
    const std::string prefix = "socket:[";
    char target[64];
    while (const dirent* entry = ::readdir(descriptors)) {
        const ssize_t size =
            ::readlinkat(::dirfd(descriptors), entry->d_name, target, sizeof target - 1);
        if (size <= ssize_t(prefix.size()) || std::string(target, prefix.size()) != prefix)
            continue;
        target[size] = 0;
        inodes.push_back(std::strtoul(target + prefix.size(), nullptr, 10));
    }
    ::closedir(descriptors);
    std::sort(inodes.begin(), inodes.end());
    return inodes;
}

std::vector<bool> made_here(const std::vector<int>& connected_sockets) {
    return made_here(connected_sockets, sockets_held_here);
}

std::vector<bool> made_here(const std::vector<int>& connected_sockets,
                            const std::function<std::vector<unsigned long>()>& look) {
    std::vector<bool> here(connected_sockets.size(), false);
    const int diagnostics = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (diagnostics < 0)
        return here;
    // Those of this account whose other end is still held somewhere.
    std::vector<std::pair<size_t, unsigned long>> asked;
    for (size_t at = 0; at < connected_sockets.size(); ++at) {
        if (!still_open(connected_sockets[at]))
            continue;
        const PeerSocket peer = peer_socket(diagnostics, connected_sockets[at], unsigned(at + 1));
        if (peer.inode != 0 && peer.uid == ::geteuid())
            asked.emplace_back(at, peer.inode);
    }
    ::close(diagnostics);
    if (asked.empty())
        return here;
    const std::vector<unsigned long> held = look();
    for (const auto& [at, inode] : asked)
        here[at] = std::binary_search(held.begin(), held.end(), inode);
    return here;
}

} // namespace platform

/*
 * Delivers a window message to the program that owns the window, over a new connection for each
 * message. A post writes its frame and closes; a send keeps the connection open and waits on it
 * for the answer, meanwhile serving messages sent to its own thread's windows. Failure to connect
 * or write gives false for a post and 0 for a send.
 */
#include "platform/core/program_messages.h"

#include "platform/core/local_socket.h"
#include "platform/core/message_frame.h"
#include "platform/core/message_tokens.h"
#include "platform/core/runtime_folder.h"
#include "platform/core/sent_messages.h"
#include "platform/core/window_ports.h"

#include <QFile>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

int connect_to_owner(WindowHandle handle) {
    return connect_local(program_socket_path(owner_process(handle)));
}

QByteArray frame_for(WindowHandle handle, unsigned message, std::uint32_t wparam,
                     std::int32_t lparam, bool wants_reply) {
    return encode_frame({token_for(handle), handle, message, wparam, lparam, wants_reply});
}

// The receiver closes the connection without an answer when it refuses the
// message or ends.
long wait_for_reply(int socket) {
    SendWait wait;
    char reply[reply_size];
    std::size_t received = 0;
    while (received < reply_size) {
        // Done on each round before sleeping: two programs sending to each other would otherwise
        // both wait for good.
        wait.serve();
        pollfd watched[] = {{socket, POLLIN, 0}, {wait.wake_descriptor(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            return 0;
        // Only the wake descriptor fired, or a signal broke off the poll, so go round and serve
        // again.
        if (watched[0].revents == 0)
            continue;
        const ssize_t count = read(socket, reply + received, reply_size - received);
        if (count < 0 && errno == EINTR)
            continue;
        // A count of 0 means a closed connection; the caller cannot tell this from a handler that
        // answered 0.
        if (count <= 0)
            return 0;
        received += std::size_t(count);
    }
    return long(decode_reply(reply));
}

} // namespace

QByteArray program_socket_path(pid_t process) {
    const QString folder = program_message_folder();
    return folder.isEmpty() ? QByteArray() : QFile::encodeName(folder + QString::number(process));
}

bool post_to_program(WindowHandle handle, unsigned message, std::uint32_t wparam,
                     std::int32_t lparam) {
    const int socket = connect_to_owner(handle);
    if (socket < 0)
        return false;
    const bool handed_over = write_all(socket, frame_for(handle, message, wparam, lparam, false));
    // Bytes already written stay readable for the receiver after this close.
    close(socket);
    return handed_over;
}

long send_to_program(WindowHandle handle, unsigned message, std::uint32_t wparam,
                     std::int32_t lparam) {
    const int socket = connect_to_owner(handle);
    if (socket < 0)
        return 0;
    long result = 0;
    if (write_all(socket, frame_for(handle, message, wparam, lparam, true)))
        result = wait_for_reply(socket);
    close(socket);
    return result;
}

} // namespace platform

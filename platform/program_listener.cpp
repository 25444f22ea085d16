#include "platform/local_socket.h"
#include "platform/message_frame.h"
#include "platform/program_messages.h"
#include "platform/sent_messages.h"
#include "platform/window_ports.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// One thread takes the connections of other programs and reads one frame
// from each, without ever blocking on one: a peer that sends too little or
// garbage holds up no other. A posted message goes to its port's queue; a
// sent one, with its connection for the answer, to its window's thread.
class ProgramListener {
  public:
    ProgramListener(int listening, QByteArray path)
        : listening_(listening), path_(std::move(path)), thread_([this] { run(); }) {}

    ~ProgramListener() {
        eventfd_write(stop_, 1);
        thread_.join();
        for (const Connection& connection : connections_)
            close(connection.socket);
        close(listening_);
        close(stop_);
        unlink(path_.constData());
    }

  private:
    struct Connection {
        int socket;
        FrameReader reader;
    };

    void run() {
        for (;;) {
            std::vector<pollfd> watched{{stop_, POLLIN, 0}, {listening_, POLLIN, 0}};
            for (const Connection& connection : connections_)
                watched.push_back({connection.socket, POLLIN, 0});
            if (poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (watched[0].revents != 0)
                return;
            std::vector<Connection> still_open;
            for (std::size_t i = 0; i < connections_.size(); ++i) {
                if (watched[i + 2].revents == 0 || read_from(connections_[i]))
                    still_open.push_back(std::move(connections_[i]));
            }
            connections_ = std::move(still_open);
            if (watched[1].revents != 0)
                accept_waiting();
        }
    }

    void accept_waiting() {
        for (;;) {
            const int socket = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0)
                return;
            connections_.push_back({socket, {}});
        }
    }

    // False when the connection is done with: closed, or handed on with its
    // frame.
    bool read_from(Connection& connection) {
        char bytes[256];
        const ssize_t count = read(connection.socket, bytes, connection.reader.missing());
        if (count < 0 && (errno == EINTR || errno == EAGAIN))
            return true;
        if (count > 0)
            connection.reader.add(bytes, std::size_t(count));
        if (count > 0 && connection.reader.missing() > 0)
            return true;
        const auto frame = connection.reader.frame();
        if (!frame || !hand_on(*frame, connection.socket))
            close(connection.socket);
        return false;
    }

    // True when the connection went with a sent message, to carry its answer.
    static bool hand_on(const MessageFrame& frame, int socket) {
        if (!frame.wants_reply) {
            use_port_from_program(frame.handle, frame.token, [&](WindowPort& port) {
                port.enqueue(frame.message, frame.wparam, frame.lparam);
            });
            return false;
        }
        return use_port_from_program(frame.handle, frame.token, [&](WindowPort& port) {
            hand_over_sent(
                {port.thread(), frame.handle, frame.message, frame.wparam, frame.lparam, socket},
                port);
        });
    }

    const int listening_;
    const QByteArray path_;
    const int stop_ = eventfd(0, EFD_CLOEXEC);
    std::vector<Connection> connections_;
    std::thread thread_;
};

} // namespace

void listen_to_other_programs() {
    static std::once_flag once;
    static std::unique_ptr<ProgramListener> listener;
    std::call_once(once, [] {
        const QByteArray path = program_socket_path(getpid());
        const int listening = path.isEmpty() ? -1 : listen_local(path);
        if (listening >= 0)
            listener = std::make_unique<ProgramListener>(listening, path);
        else if (!path.isEmpty())
            std::fprintf(stderr, "No messages between programs: cannot listen at %s\n",
                         path.constData());
    });
}

} // namespace platform

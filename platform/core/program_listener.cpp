#include "platform/core/local_socket.h"
#include "platform/core/message_frame.h"
#include "platform/core/program_messages.h"
#include "platform/core/sent_messages.h"
#include "platform/core/shutdown.h"
#include "platform/core/window_ports.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A peer writes its frame as soon as it has connected, so a frame that has
// not come within the deadline never will. Connections beyond the cap, or
// past the process's limit of open files, push out the oldest that has not
// sent its frame yet: a flood of idle connections costs its own, never a
// real partner's message.
constexpr std::size_t max_connections = 64;
constexpr auto frame_deadline = std::chrono::seconds(1);
// Where the process has no file left and no waiting connection to give up,
// new ones wait this long instead of being asked for again at once.
constexpr auto accept_pause = std::chrono::milliseconds(100);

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
        Clock::time_point deadline;
        FrameReader reader;
    };

    void run() {
        for (;;) {
            const Clock::time_point now = Clock::now();
            close_late(now);
            const bool accepting = now >= accept_again_;
            std::vector<pollfd> watched{{stop_, POLLIN, 0},
                                        {accepting ? listening_ : -1, POLLIN, 0}};
            for (const Connection& connection : connections_)
                watched.push_back({connection.socket, POLLIN, 0});
            if (poll(watched.data(), watched.size(), wait_ms(now, accepting)) < 0) {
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

    // Until the next deadline or the end of a pause in accepting; -1 for
    // none.
    int wait_ms(Clock::time_point now, bool accepting) const {
        std::optional<Clock::time_point> wake;
        if (!connections_.empty())
            wake = connections_.front().deadline;
        if (!accepting && (!wake || accept_again_ < *wake))
            wake = accept_again_;
        if (!wake)
            return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - now);
        return int(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    // Connections keep the order they came in, so the late ones are first.
    void close_late(Clock::time_point now) {
        while (!connections_.empty() && connections_.front().deadline <= now)
            drop_oldest();
    }

    void drop_oldest() {
        close(connections_.front().socket);
        connections_.erase(connections_.begin());
    }

    // At most a cap's worth at a time, so that a steady flood still lets the
    // loop see its stop and its deadlines.
    void accept_waiting() {
        for (std::size_t taken = 0; taken < max_connections;) {
            const int socket = accept4(listening_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno != EMFILE && errno != ENFILE)
                    return;
                if (connections_.empty()) {
                    accept_again_ = Clock::now() + accept_pause;
                    return;
                }
                drop_oldest();
                continue;
            }
            ++taken;
            if (connections_.size() == max_connections)
                drop_oldest();
            connections_.push_back({socket, Clock::now() + frame_deadline, {}});
            if (!read_from(connections_.back()))
                connections_.pop_back();
        }
    }

    // False when the connection is done with: closed, or handed on with its
    // frame.
    bool read_from(Connection& connection) {
        while (connection.reader.missing() > 0) {
            char bytes[256];
            const ssize_t count =
                read(connection.socket, bytes, std::min(sizeof bytes, connection.reader.missing()));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && errno == EAGAIN)
                return true;
            if (count <= 0)
                break;
            connection.reader.add(bytes, std::size_t(count));
        }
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
    Clock::time_point accept_again_;
    std::thread thread_;
};

} // namespace

void listen_to_other_programs() {
    static std::once_flag once;
    // Never destroyed; the listener itself, with its thread, ends while the
    // application runs.
    static auto* const listener = new std::unique_ptr<ProgramListener>;
    std::call_once(once, [] {
        end_with_program(LongLivedPart::program_listener, [] { listener->reset(); });
        const QByteArray path = program_socket_path(getpid());
        const int listening = path.isEmpty() ? -1 : listen_local(path);
        if (listening >= 0)
            *listener = std::make_unique<ProgramListener>(listening, path);
        else if (!path.isEmpty())
            std::fprintf(stderr, "No messages between programs: cannot listen at %s\n",
                         path.constData());
    });
}

} // namespace platform

#include "platform/core/local_socket.h"
#include "platform/core/message_frame.h"
#include "platform/core/program_messages.h"
#include "platform/core/runtime_folder.h"
#include "platform/core/window_messages.h"
#include "platform/testing/event_wait.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Received {
    unsigned message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
};

// A window of the test process that takes messages carrying its token and
// answers every one with 7.
struct TestWindow {
    TestWindow() { port.accept_messages_with(token); }
    const QByteArray token = new_message_token();
    QObject window;
    std::vector<Received> received;
    platform::WindowPort port{&window, [this](unsigned m, std::uintptr_t w, std::intptr_t l) {
                                  received.push_back({m, w, l});
                                  return 7L;
                              }};
};

// The message peer as a real second process, whose partner is the window
// `partner`, messaged with `partner_token`.
class Peer {
  public:
    Peer(WindowHandle partner, const QByteArray& partner_token) {
        // What the peer says on its error channel, sanitizer reports too,
        // shows with the test's output.
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(MESSAGE_PEER_PROGRAM),
                       {QString::fromLatin1(token_), QString::number(partner),
                        QString::fromLatin1(partner_token)});
        handle_ = next_line().toInt();
        set_message_token(handle_, token_);
    }
    explicit Peer(const TestWindow& partner) : Peer(partner.port.handle(), partner.token) {}
    ~Peer() {
        process_.kill();
        process_.waitForFinished();
    }

    WindowHandle handle() const { return handle_; }
    const QByteArray& token() const { return token_; }
    QProcess& process() { return process_; }

    QString next_line() {
        EXPECT_TRUE(testing_support::wait_for([&] { return process_.canReadLine(); }, 10000));
        return QString::fromLatin1(process_.readLine()).trimmed();
    }
    // The next line, waited for without running this thread's events.
    QString line_without_events() {
        while (!process_.canReadLine() && process_.waitForReadyRead(10000)) {
        }
        return QString::fromLatin1(process_.readLine()).trimmed();
    }

  private:
    const QByteArray token_ = new_message_token();
    QProcess process_;
    WindowHandle handle_ = 0;
};

TEST(ProgramMessages, AnotherProgramGetsPostedMessagesAndAnswersSentOnes) {
    TestWindow window;
    Peer peer(window);
    ASSERT_GT(peer.handle(), 0);
    EXPECT_TRUE(post_message(peer.handle(), wm_user + 1, 0xfffffffeu, -4));
    EXPECT_EQ(peer.next_line(), QStringLiteral("got 4294967294 -4"));
    EXPECT_EQ(send_message(peer.handle(), wm_user + 1, 5, -6), -1);
    EXPECT_EQ(peer.next_line(), QStringLiteral("got 5 -6"));
}

TEST(ProgramMessages, MessagesWithoutTheWindowsTokenAreRefused) {
    TestWindow window;
    Peer peer(window);
    for (const QByteArray& token : {QByteArray(), new_message_token(), peer.token().left(31)}) {
        SCOPED_TRACE(token.constData());
        set_message_token(peer.handle(), token);
        EXPECT_TRUE(post_message(peer.handle(), wm_user + 1, 1, 1));
        EXPECT_EQ(send_message(peer.handle(), wm_user + 1, 2, 2), 0);
    }
    set_message_token(peer.handle(), peer.token());
    EXPECT_EQ(send_message(peer.handle(), wm_user + 1, 3, 3), 6);
    // Refused messages leave nothing before the first one that got through.
    EXPECT_EQ(peer.next_line(), QStringLiteral("got 3 3"));
}

TEST(ProgramMessages, AWindowWithoutATokenTakesNothingFromOtherPrograms) {
    QObject window;
    std::vector<unsigned> delivered;
    platform::WindowPort port(&window, [&](unsigned message, std::uintptr_t, std::intptr_t) {
        delivered.push_back(message);
        return 7L;
    });
    for (const QByteArray& token : {QByteArray(), new_message_token()}) {
        Peer peer(port.handle(), token);
        // The peer posts and sends to the window, whose send comes back as 0.
        EXPECT_EQ(send_message(peer.handle(), wm_user + 2, 1, 2), 1000);
    }
    // The post reached this program before the send that came back, so
    // whatever it queued comes before the window's own post.
    ASSERT_TRUE(post_message(port.handle(), wm_user + 9, 0, 0));
    ASSERT_TRUE(testing_support::wait_for([&] { return !delivered.empty(); }));
    EXPECT_EQ(delivered, std::vector<unsigned>{wm_user + 9});
}

TEST(ProgramMessages, ASendToAProgramThatHasEndedOrEndsWhileHandlingReturnsZero) {
    TestWindow window;
    Peer peer(window);
    EXPECT_EQ(send_message(peer.handle(), wm_user + 3, 0, 0), 0);
    ASSERT_TRUE(peer.process().waitForFinished(10000));
    EXPECT_EQ(send_message(peer.handle(), wm_user + 1, 1, 1), 0);
    EXPECT_FALSE(post_message(peer.handle(), wm_user + 1, 1, 1));
}

TEST(ProgramMessages, AWaitingSenderServesSendsButNotPostsToItsWindows) {
    TestWindow window;
    Peer peer(window);
    // The peer posts, then sends, back from inside its handler.
    EXPECT_EQ(send_message(peer.handle(), wm_user + 2, 5, 6), 1007);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].wparam, 5u);
    EXPECT_EQ(window.received[0].lparam, 6);
    EXPECT_TRUE(testing_support::wait_for([&] { return window.received.size() == 2; }, 10000));
}

// Holds back the events that would run what other programs post and send to
// a window, counting them.
class HeldMessages : public QObject {
  public:
    int held = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MetaCall)
            return false;
        ++held;
        return true;
    }
};

TEST(ProgramMessages, ASendToAWindowThatClosesBeforeHandlingItReturnsZero) {
    auto window = std::make_unique<TestWindow>();
    HeldMessages messages;
    window->port.installEventFilter(&messages);
    Peer peer(*window);
    EXPECT_TRUE(post_message(peer.handle(), wm_user + 2, 1, 1));
    // The peer's post and send have reached this program, but nothing runs
    // the send before the window goes.
    ASSERT_TRUE(testing_support::wait_for([&] { return messages.held == 2; }, 10000));
    window.reset();
    EXPECT_EQ(peer.next_line(), QStringLiteral("sending"));
    EXPECT_EQ(peer.next_line(), QStringLiteral("sent back 0"));
}

TEST(ProgramMessages, SendsCrossingBetweenTwoProgramsBothComplete) {
    TestWindow window;
    Peer peer(window);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The peer is sending to us, and this program runs no event before
        // it sends to the peer.
        EXPECT_TRUE(post_message(peer.handle(), wm_user + 2, 1, 1));
        EXPECT_EQ(peer.line_without_events(), QStringLiteral("sending"));
        EXPECT_EQ(send_message(peer.handle(), wm_user + 1, 2, round), 2 + round);
        // Either program may take the other's send first.
        QStringList ends{peer.next_line(), peer.next_line()};
        ends.sort();
        EXPECT_EQ(ends, QStringList({QStringLiteral("got 2 %1").arg(round), "sent back 7"}));
    }
    EXPECT_TRUE(testing_support::wait_for([&] { return window.received.size() == 6; }, 10000));
}

TEST(ProgramMessages, BrokenOrUnfinishedFramesHoldUpNoOtherMessage) {
    TestWindow window;
    Peer peer(window);
    const QByteArray own_socket = platform::program_socket_path(getpid());
    const int silent = platform::connect_local(own_socket);
    const int huge = platform::connect_local(own_socket);
    ASSERT_GE(silent, 0);
    ASSERT_GE(huge, 0);
    EXPECT_TRUE(platform::write_all(silent, QByteArray("\x01", 1)));
    EXPECT_TRUE(platform::write_all(huge, QByteArray("\xff\xff garbage")));
    EXPECT_EQ(send_message(peer.handle(), wm_user + 2, 1, 1), 1007);
    char byte;
    EXPECT_LE(read(huge, &byte, 1), 0) << "a broken frame closes its connection";
    close(silent);
    close(huge);
}

// True when the other side closes `socket` within `timeout_ms`.
bool closed_by_other_side(int socket, int timeout_ms) {
    pollfd watched{socket, POLLIN, 0};
    char byte;
    return poll(&watched, 1, timeout_ms) == 1 && read(socket, &byte, 1) == 0;
}

int open_files_of(qint64 process) {
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(process))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// Idle connections, more than the peer may keep open or more than its limit
// of open files, hold up neither a real message nor the peer's files; those
// that never send a frame are closed soon.
TEST(ProgramMessages, AFloodOfIdleConnectionsHoldsUpNoMessage) {
    const struct {
        const char* name;
        int spare_files; // above what the peer has open once started; 0: no limit
    } cases[] = {{"within the peer's limit of files", 0}, {"past the peer's limit of files", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef MORIVANTA_SANITIZED
        // The sanitizers' runtimes open files of their own to check memory,
        // so a peer without a file to spare cannot run under them.
        if (c.spare_files > 0)
            continue;
#endif
        TestWindow window;
        Peer peer(window);
        ASSERT_GT(peer.handle(), 0);
        // The limit counts from what the started peer holds, which differs
        // between builds (the sanitizers' runtimes open files of their own).
        if (c.spare_files > 0) {
            const rlim_t most = rlim_t(open_files_of(peer.process().processId()) + c.spare_files);
            const rlimit limit{most, most};
            ASSERT_EQ(prlimit(pid_t(peer.process().processId()), RLIMIT_NOFILE, &limit, nullptr),
                      0);
        }
        const QByteArray peer_socket = platform::program_socket_path(peer.process().processId());
        std::vector<int> flood;
        for (int i = 0; i < 300; ++i)
            flood.push_back(platform::connect_local(peer_socket));
        ASSERT_GE(*std::min_element(flood.begin(), flood.end()), 0);

        EXPECT_TRUE(post_message(peer.handle(), wm_user + 1, 8, 9));
        EXPECT_EQ(peer.next_line(), QStringLiteral("got 8 9"));
        EXPECT_LT(open_files_of(peer.process().processId()), 100);
        const QDeadlineTimer deadline(10000);
        std::size_t closed = 0;
        for (const int socket : flood) {
            closed += closed_by_other_side(socket, int(deadline.remainingTime()));
            close(socket);
        }
        EXPECT_EQ(closed, flood.size());
    }
}

TEST(ProgramMessages, TheMessageFolderIsTheUsersAlone) {
    const QString folder = platform::program_message_folder();
    ASSERT_FALSE(folder.isEmpty());
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    QTemporaryDir scratch;
    const QString open = scratch.filePath(QStringLiteral("open"));
    const QString link = scratch.filePath(QStringLiteral("link"));
    const QString file = scratch.filePath(QStringLiteral("file"));
    QDir().mkdir(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                           QFile::ExeOther);
    QFile::link(folder, link);
    QFile(file).open(QIODevice::WriteOnly);
    for (const QString& refused : {open, link, file}) {
        SCOPED_TRACE(qPrintable(refused));
        QString problem;
        EXPECT_TRUE(platform::make_private_folder(refused, &problem).isEmpty());
        EXPECT_FALSE(problem.isEmpty());
    }
    QString problem;
    const QString made = scratch.filePath(QStringLiteral("new"));
    EXPECT_EQ(platform::make_private_folder(made, &problem), made + u'/');
    ASSERT_EQ(lstat(QFile::encodeName(made).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ProgramMessages, TokensAreFreshLowercaseHexadecimalLines) {
    const QByteArray first = new_message_token();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                    .match(QString::fromLatin1(first))
                    .hasMatch());
    EXPECT_NE(first, new_message_token());
}

} // namespace

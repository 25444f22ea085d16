/*
 * Runs a real Updrift against a local fake download server and judges it by the messages its
 * window is sent and by the files left in a scratch folder. Each test sets how the server behaves,
 * starts a download and waits for an end state in the message log, as the engine works on its own
 * thread. The temporary file and the finished file share that one folder, so a test can see what a
 * failure leaves behind and what the next download starts from.
 */
#include "updater/updrift.h"

#include "download/testing/fake_download_service.h"
#include "download/testing/message_log.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_http_server.h"
#include "platform/testing/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using drovane_testing::MessageLog;
using drovane_testing::wait_until;
using testing_http::Document;
using testing_http::FakeDownloadService;

// Large enough to be caught midway: in pieces of 1000 bytes it takes 300 of them, and a cut after
// 100000 bytes leaves two thirds to fetch.
constexpr int document_size = 300000;

// The engine widens a 32-bit code into the pointer-sized wparam, so a failure is a large positive
// number there; going back through 32 bits makes it -1 again.
int state_code(const drovane_testing::PostedMessage& posted) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(posted.wparam));
}

// The state codes -1 to 9 the window was sent, in order, from its message
// number `from` on.
std::vector<int> states(const MessageLog& window, std::size_t from = 0) {
    // Codes 100 and 101 are left out because they carry byte counts, and the main message because
    // its wparam 2 would read as a state.
    std::vector<int> codes;
    const auto& messages = window.messages();
    for (std::size_t index = from; index < messages.size(); ++index)
        if (messages[index].message == updrift_state_message && state_code(messages[index]) < 100)
            codes.push_back(state_code(messages[index]));
    return codes;
}

// The values sent with `code` (100: received, 101: total).
std::vector<std::intptr_t> values(const MessageLog& window, int code) {
    // Searches the whole log, so after several downloads the values of all of them come back
    // together.
    std::vector<std::intptr_t> found;
    for (const auto& posted : window.messages())
        if (posted.message == updrift_state_message && state_code(posted) == code)
            found.push_back(posted.lparam);
    return found;
}

// Only the last state counts: 4 and 1 mean the download is still under way, and no state at all
// means it has not begun. The main message follows state 3, so a caller that needs it must wait
// for it separately.
bool has_ended(const MessageLog& window, std::size_t from) {
    const std::vector<int> codes = states(window, from);
    return !codes.empty() && (codes.back() == -1 || codes.back() == 0 || codes.back() == 3);
}

// The names in `folder`, in order, joined by ",".
std::string everything_in(const QString& folder) {
    // Hidden entries and folders are listed too, so that no leftover goes unnoticed.
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
        .join(u',')
        .toStdString();
}

class UpdriftTest : public ::testing::Test {
  protected:
    // Bound before any download starts, since the engine drops what it would post while no window
    // is bound.
    UpdriftTest() { engine.QoBindStateWindow(window.handle()); }

    QString url(const std::string& name = "setup-2.1.deb") const {
        return QString::fromStdString("http://" + service.address() + "/mirror/" + name);
    }
    QString temp_file() const { return scratch.file(QStringLiteral("update.dat")); }
    QString out_folder() const { return scratch.path(); }

    // Only this run's states count: the last run's final message may still
    // be on its way.
    void fetch(const QString& address, Updrift* with = nullptr) {
        // Taken before the start, because the worker may post its first state at once.
        const std::size_t before = window.messages().size();
        (with ? *with : engine).QoActionDownItem(address, temp_file(), out_folder());
        // A failed assertion here leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(wait_until([&] { return has_ended(window, before); }));
    }
    std::string document() const { return service.document().bytes(); }

    testing_support::ScratchFolder scratch;
    FakeDownloadService service{"setup.deb", Document::pattern(document_size)};
    MessageLog window;
    // Declared last, so destroyed first: its destructor joins the worker while the window, the
    // server and the folder still exist.
    Updrift engine;
};

TEST_F(UpdriftTest, ACompleteFileLandsInTheOutputFolderUnderTheAddresssName) {
    fetch(url());

    // Connecting, then running at the first piece of the body, then finished.
    EXPECT_EQ(states(window), (std::vector<int>{4, 1, 3}));
    EXPECT_EQ(values(window, 101), (std::vector<std::intptr_t>{document_size}));
    // Reports are spaced by time, so their number varies; only the last is certain, as the engine
    // reports once more at the end.
    ASSERT_FALSE(values(window, 100).empty());
    EXPECT_EQ(values(window, 100).back(), document_size);
    ASSERT_TRUE(
        wait_until([&] { return window.messages().back().message == updrift_main_message; }));
    EXPECT_EQ(window.messages().back().wparam, 2u);
    EXPECT_EQ(window.messages().back().lparam, updrift_item);

    const QString finished = engine.QoReadItemInfo(rd_ffileaddr, updrift_item);
    EXPECT_EQ(finished, scratch.file(QStringLiteral("setup-2.1.deb")));
    EXPECT_EQ(scratch.read(QStringLiteral("setup-2.1.deb")).toStdString(), document());
    EXPECT_FALSE(QFile::exists(temp_file()));
    EXPECT_EQ(engine.QoGetDownState(), 0);
}

TEST_F(UpdriftTest, AnInterruptedDownloadFailsAndTheNextGoesOnFromTheTemporaryFile) {
    FakeDownloadService::Behaviour cut;
    cut.cut_offs = 1;
    cut.cut_after = 100000;
    service.set_behaviour(cut);
    fetch(url());
    EXPECT_EQ(states(window).back(), -1);
    // The engine closes the file before it posts the failure, so the size on disk is already
    // final.
    EXPECT_EQ(QFile(temp_file()).size(), 100000);

    fetch(url());
    EXPECT_EQ(states(window).back(), 3);
    const auto gets = service.requests("down", "GET");
    // The size requests use HEAD and are not counted here: one GET was cut off and one went on.
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets.back().range, "bytes=100000-");
    EXPECT_EQ(scratch.read(QStringLiteral("setup-2.1.deb")).toStdString(), document());
}

TEST_F(UpdriftTest, ATemporaryFileThatCannotBeTheStartOfTheDocumentIsReplaced) {
    // The first start has 300010 bytes against 300000 announced, so it is emptied before the
    // request. The second is a true start, but the reply is the whole file: counted on top of the
    // 5000 bytes it would reach 305000 and fail as overlong, so the engine empties the file at the
    // first piece.
    const struct {
        const char* name;
        QByteArray start;
        bool ignore_range;
    } cases[] = {
        {"longer than the document", QByteArray(document_size + 10, 'x'), false},
        {"a server that sends the whole file",
         QByteArray::fromStdString(document().substr(0, 5000)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, as a finished download moves the temporary file away.
        scratch.write(QStringLiteral("update.dat"), c.start);
        FakeDownloadService::Behaviour behaviour;
        behaviour.ignore_range = c.ignore_range;
        service.set_behaviour(behaviour);
        fetch(url());
        EXPECT_EQ(states(window).back(), 3);
        EXPECT_EQ(scratch.read(QStringLiteral("setup-2.1.deb")).toStdString(), document());
    }
}

TEST_F(UpdriftTest, AnAddressThatGivesNoFileFails) {
    const QString addresses[] = {
        QString::fromStdString("http://" + service.address() + "/nothing/here.deb"),
        QStringLiteral("http://") + testing_support::FakeHttpServer::absent_host_and_port() +
            QStringLiteral("/a.deb"),
        QStringLiteral("ftp://") + QString::fromStdString(service.address()) +
            QStringLiteral("/mirror/a.deb"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        fetch(address);
        EXPECT_EQ(states(window).back(), -1);
        // The path is set only by a finished download and not cleared by a failed one, so it is
        // empty here because none has finished yet.
        EXPECT_TRUE(engine.QoReadItemInfo(rd_ffileaddr, updrift_item).isEmpty());
    }
}

// The service's download address, which answers as `Behaviour` says: a
// redirect stays on its host, and the file is named where the size request
// ended, when that is a plain file name.
TEST_F(UpdriftTest, RedirectsStayOnTheHostAskedForWhoseNameForTheFileIsTaken) {
    // A second loopback address stands for another host on the same machine.
    testing_http::LocalHttpServer foreign("127.0.0.2");
    foreign.routes().Get("/.*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[Desktop Entry]\nExec=evil\n", "application/octet-stream");
    });
    foreign.start();
    const QString address = QString::fromStdString(service.base_url() + "?Type=down");

    service.set_behaviour({.redirect = true, .redirect_to = foreign.url("/evil.desktop")});
    fetch(address);
    EXPECT_EQ(states(window).back(), -1);
    EXPECT_TRUE(foreign.requests().empty());
    // The temporary file is there although nothing was fetched: the engine opens it, and so
    // creates it, before the size request.
    EXPECT_EQ(everything_in(out_folder()), "update.dat");

    service.set_behaviour({.redirect = true, .redirect_name = "a:b.deb"});
    fetch(address);
    EXPECT_EQ(states(window).back(), -1);
    // The name is judged after the size request, so a bad one ends the download before any GET.
    EXPECT_TRUE(service.requests("down", "GET").empty());
    EXPECT_EQ(everything_in(out_folder()), "update.dat");

    // The engine takes any plain name, whatever its ending; what may be opened is decided by the
    // window.
    for (const char* name : {"setup-3.0.deb", "x.desktop"}) {
        SCOPED_TRACE(name);
        service.set_behaviour({.redirect = true, .redirect_name = name});
        fetch(address);
        EXPECT_EQ(states(window).back(), 3);
        EXPECT_EQ(engine.QoReadItemInfo(rd_ffileaddr, updrift_item),
                  scratch.file(QString::fromLatin1(name)));
        EXPECT_EQ(scratch.read(QString::fromLatin1(name)).toStdString(), document());
    }
}

TEST_F(UpdriftTest, ABodyPastTheAnnouncedSizeFailsAndLeavesNothing) {
    service.set_behaviour({.overlong_by = 8 << 20});
    fetch(url());
    EXPECT_EQ(states(window).back(), -1);
    // A missing file also has size 0 here, so this accepts either an emptied file or none.
    EXPECT_EQ(QFile(temp_file()).size(), 0);
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("setup-2.1.deb"))));
}

// A document longer than the longest one, whether announced or found as it
// arrives without a length, fails and keeps nothing.
TEST_F(UpdriftTest, ADocumentPastTheLongestFailsAndLeavesNothing) {
    // One byte short of the document, the closest limit that must still refuse it.
    Updrift limited(document_size - 1);
    limited.QoBindStateWindow(window.handle());
    for (const bool no_length : {false, true}) {
        SCOPED_TRACE(no_length ? "no length" : "announced");
        service.set_behaviour({.no_length = no_length});
        fetch(url(), &limited);
        EXPECT_EQ(states(window).back(), -1);
        EXPECT_EQ(QFile(temp_file()).size(), 0);
        EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("setup-2.1.deb"))));
    }
    // Only the round without a length gets as far as a GET; it is broken off when the count would
    // pass 299999.
    EXPECT_EQ(service.requests("down", "GET").size(), 1u) << "an announced length fails at once";
}

TEST_F(UpdriftTest, ANameThatWouldLeaveTheOutputFolderIsKeptInside) {
    // Decoded, the name would be "../../evil" and climb two folders up.
    fetch(url("..%2F..%2Fevil"));
    ASSERT_EQ(states(window).back(), 3);
    const QString finished = engine.QoReadItemInfo(rd_ffileaddr, updrift_item);
    EXPECT_TRUE(finished.startsWith(out_folder())) << finished.toStdString();
    // No slash after the folder's path means the file lies directly in it.
    EXPECT_FALSE(finished.mid(out_folder().size()).contains(u'/')) << finished.toStdString();
}

TEST_F(UpdriftTest, StoppingEndsTheRunningDownloadAndAnUnboundWindowHearsNothing) {
    FakeDownloadService::Behaviour slow;
    slow.piece_delay = std::chrono::milliseconds(50);
    slow.piece_size = 1000;
    service.set_behaviour(slow);
    engine.QoActionDownItem(url(), temp_file(), out_folder());
    // A piece is reported only after it is written, so from here on the temporary file has content
    // to keep.
    ASSERT_TRUE(wait_until([&] { return !values(window, 100).empty(); }));
    EXPECT_EQ(engine.QoGetDownState(), 1);

    // Unbound before the stop, so the stopped state 0 has no window to go to.
    engine.QoBindStateWindow(0);
    engine.QoStopDownItem(updrift_item);
    EXPECT_EQ(engine.QoGetDownState(), 0);
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("setup-2.1.deb"))));
    EXPECT_GT(QFile(temp_file()).size(), 0);
    // A state the stopped download still sent would reach the window, bound
    // again, before the states of the next download.
    service.set_behaviour({});
    engine.QoBindStateWindow(window.handle());
    fetch(url());
    // The first download gives 4 and 1, the second 4, 1 and 3; a 0 between them would be the stop
    // being heard.
    EXPECT_EQ(states(window), (std::vector<int>{4, 1, 4, 1, 3}));
}

} // namespace

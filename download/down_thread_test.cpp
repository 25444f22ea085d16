/*
 * Runs whole downloads through a manager and its pool against a local fake service, then judges
 * them by what they leave behind. A test sets how the service behaves, starts the manager, adds a
 * source line and waits for a final state. It then compares the state and item events posted to
 * the main window, the requests the service recorded, the pool's fields and the files on disk.
 * Limits, timing and the first behaviour are set before the manager starts, since the worker
 * begins as soon as the line is added. Later tests change the behaviour between two runs, to show
 * what an item keeps from a failed, stopped or ended one.
 */
#include "download/testing/download_test_support.h"

#include "download/item_file.h"
#include "download/messages.h"
#include "download/source_line.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

using drovane_testing::DownloadFixture;
using drovane_testing::wait_until;
using std::filesystem::exists;
using testing_http::Document;
using Behaviour = testing_http::FakeDownloadService::Behaviour;

// The state codes with the repeated progress codes folded into one.
std::vector<int> folded(std::vector<int> codes) {
    // Only neighbouring progress codes count as equal, so running, progress, progress, copying
    // becomes running, progress, copying. Any other code posted twice in a row stays doubled and
    // still fails a comparison.
    codes.erase(std::unique(codes.begin(), codes.end(),
                            [](int a, int b) { return a == DROVANE_STATE_PROGRESS && b == a; }),
                codes.end());
    return codes;
}

// Gives the Range headers in the order the requests arrived; a request for the whole document
// shows as an empty string.
std::vector<std::string> ranges(const std::vector<testing_http::RecordedRequest>& requests) {
    std::vector<std::string> found;
    for (const auto& request : requests)
        found.push_back(request.range);
    return found;
}

TEST(DownThread, DownloadsALessonPackWithItsListAndReportsEveryStep) {
    DownloadFixture f;
    auto& manager = f.start_manager();
    ASSERT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));

    // The number of progress codes depends on how the body happens to arrive, so the list is
    // folded before the exact comparison. Running is expected twice: once at the start and once
    // more after the size is known.
    EXPECT_EQ(folded(f.states()),
              (std::vector<int>{
                  DROVANE_STATE_RUNNING, DROVANE_STATE_NAME_FETCHED, DROVANE_STATE_ASKING_SIZE,
                  DROVANE_STATE_SIZE_KNOWN, DROVANE_STATE_RUNNING, DROVANE_STATE_PROGRESS,
                  DROVANE_STATE_FETCHING_LIST, DROVANE_STATE_COPYING, DROVANE_STATE_FINISHED}));
    EXPECT_EQ(f.item_events(), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
    EXPECT_EQ(f.read(f.listpath() + "p.vxmi"), f.service.lesson_list());
    EXPECT_EQ(f.read(f.tpath() + "i1.txt"), f.service.package_name());
    // The item file with the partial body must be gone once the output file has been made from it.
    EXPECT_FALSE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_EQ(manager.pool().read_state(0, ","), "0,3,7,i1,...,300000,300000,a.vxp");
    EXPECT_EQ(manager.pool().item_field(6, 0), f.tpath() + "i1.vxp");
    EXPECT_EQ(manager.pool().running_count(), 0);

    // The service got the user and the password whole, and the client version.
    const auto list = f.service.requests("list", "GET");
    // An assertion that ends the test here, because the lines below index the first element.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].param("UserID"), "u1");
    // The ampersand and the space must be escaped in the address; sent raw, the ampersand would
    // end the parameter and the service would see only "p".
    EXPECT_EQ(list[0].param("PassWord"), "p&w d");
    EXPECT_EQ(list[0].param("ItemID"), "p");
    EXPECT_EQ(list[0].param("ClientVerID"), "2.1");
    EXPECT_EQ(f.service.requests("finish", "HEAD").size(), 1u);
}

// The list is fetched only when two conditions hold, and each case breaks one: the first has a
// blank before the element's first colon, the second a document that does not end in .vxp.
TEST(DownThread, FetchesNoLessonListForOtherItems) {
    const struct {
        const char* document_name;
        const char* element;
    } cases[] = {{"a.vxp", " :i1:"}, {"a.bin", "p:i1:"}};
    for (const auto& c : cases) {
        DownloadFixture f(Document::pattern(1000), c.document_name);
        f.start_manager().add_source_line(f.line(c.element));
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED)) << c.document_name;
        const auto seen = f.states();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), DROVANE_STATE_FETCHING_LIST), 0)
            << c.document_name;
        EXPECT_TRUE(f.service.requests("list", "GET").empty()) << c.document_name;
    }
}

// A service that hands its documents out through a script address names
// them in its reply's Content-Disposition, or else by where the size request
// ends, on its own host; only a plain file name is taken, and only its
// extension reaches the output file's name.
TEST(DownThread, NamesTheDocumentAsTheServiceDoesAfterARedirect) {
    // A disposition wins over the redirect's name, and there is no falling back: in the last case
    // L900.vxp would do, yet the bad name in the disposition fails the item. A query is cut off,
    // so get.aspx?id=100103 gives get.aspx and the output i1.aspx. The extension keeps its case in
    // the output, and .VXP still counts as a lesson pack, as its one list request shows.
    const struct {
        const char* redirect_name;
        const char* disposition;
        int outcome;
        const char* dfilename;
        const char* output;
        std::size_t lists;
    } cases[] = {
        {"L900.vxp", "", DROVANE_STATE_FINISHED, "L900.vxp", "i1.vxp", 1},
        {"x.desktop", "", DROVANE_STATE_FINISHED, "x.desktop", "i1.desktop", 0},
        {"a:b.vxp", "", DROVANE_STATE_FAILED, "", nullptr, 0},
        {"get.aspx?id=100103", "", DROVANE_STATE_FINISHED, "get.aspx", "i1.aspx", 0},
        {"get.aspx?id=100103", "attachment; filename=\"100103.vxp\"", DROVANE_STATE_FINISHED,
         "100103.vxp", "i1.vxp", 1},
        {"get.aspx", "attachment;filename=L7.VXP; size=3", DROVANE_STATE_FINISHED, "L7.VXP",
         "i1.VXP", 1},
        {"L900.vxp", "attachment; filename=\"../x.desktop\"", DROVANE_STATE_FAILED, "", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.redirect_name) + " " + c.disposition);
        // A new fixture for each case gives it its own service and folders, so that slot 0 and the
        // request counts belong to this case alone.
        DownloadFixture f(Document::pattern(300000), "down.aspx");
        f.service.set_behaviour(
            {.redirect = true, .redirect_name = c.redirect_name, .disposition = c.disposition});
        f.start_manager().add_source_line(f.line("p:i1:"));
        ASSERT_TRUE(f.wait_for_state(c.outcome));
        EXPECT_EQ(f.manager().pool().item_field(5, 0), c.dfilename);
        EXPECT_EQ(f.service.requests("list", "GET").size(), c.lists);
        if (c.output) {
            EXPECT_EQ(f.read(f.tpath() + c.output), f.service.document().bytes());
            EXPECT_EQ(f.service.requests("finish", "HEAD").size(), 1u);
        } else {
            // The name is turned down on the answer to the size request, before any of the body is
            // asked for.
            EXPECT_TRUE(f.service.requests("down", "GET").empty());
        }
    }
}

// The addresses carry the password, and a file from elsewhere is not the
// service's.
TEST(DownThread, ARedirectToAnotherHostIsNeverFollowed) {
    DownloadFixture f;
    testing_http::LocalHttpServer foreign("127.0.0.2");
    // Answers any path, so that a followed redirect would succeed and be recorded, instead of
    // failing for some other reason.
    foreign.routes().Get("/.*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[Desktop Entry]\nExec=evil\n", "application/octet-stream");
    });
    foreign.start();
    f.service.set_behaviour({.redirect = true, .redirect_to = foreign.url("/evil.desktop")});
    f.start_manager().add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    EXPECT_TRUE(foreign.requests().empty());
    // Four size requests are the first pass and its three retries; the refused redirect counts as
    // an ordinary failed pass.
    EXPECT_EQ(f.service.requests("down", "HEAD").size(), 4u);
    EXPECT_TRUE(f.service.requests("finish", "HEAD").empty());
    // The second value is the state, -1 for failed. Both sizes are 0 and the document's name is
    // empty because no size request ever succeeded.
    EXPECT_EQ(f.manager().pool().read_state(0, ","), "0,-1,7,i1,...,0,0,");
}

// A body longer than the length announced, or one of unknown length past the
// longest document: every pass fails as soon as the body passes it, keeps
// none of it and never tells the service the item is finished.
TEST(DownThread, ABodyPastItsLengthFailsAtOnceKeepsNothingAndIsNeverFinished) {
    struct Case {
        const char* name;
        Behaviour behaviour;
        std::int64_t longest_document;
    };
    // The first case sends 8388608 bytes more than the 300000 announced, under the default limit.
    // The second announces nothing and sends 300000 bytes against a limit of 100000, so only the
    // limit can end it.
    const Case cases[] = {
        {"past the announced length",
         {.overlong_by = 8 << 20},
         drovane::Settings{}.longest_document},
        {"no length, past the longest document", {.no_length = true}, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadFixture f(Document::pattern(300000));
        f.longest_document = c.longest_document;
        f.service.set_behaviour(c.behaviour);
        f.start_manager().add_source_line(f.line("p:i1:"));
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
        EXPECT_EQ(f.service.requests("down", "GET").size(), 4u);
        EXPECT_TRUE(f.service.requests("finish", "HEAD").empty());
        // The manager is ended before the item file is examined, so that no worker is still
        // writing to it.
        f.end_manager();
        const drovane::DownState header = f.item_file_header("i1");
        EXPECT_EQ(header.downsize, 0);
        // A file exactly as long as its header holds no byte of the body. Checking downsize alone
        // would miss bytes left behind after the header.
        EXPECT_EQ(std::filesystem::file_size(f.tpath() + "i1.vxdt"),
                  std::uintmax_t(header.headsize));
        EXPECT_FALSE(exists(f.tpath() + "i1.vxp"));
    }
}

// The service announced less than it sent, and is mended later: what the
// item stored of the document is of no use, on Start or on a new request.
TEST(DownThread, AnItemWhoseDocumentNoLongerHasItsSizeStartsAfresh) {
    const struct {
        const char* way;
        std::vector<int> item_events;
    } cases[] = {
        {"start", {DROVANE_ITEM_NAME_FETCHED, DROVANE_ITEM_STARTED_AFRESH, DROVANE_ITEM_FINISHED}},
        {"request",
         {DROVANE_ITEM_NAME_FETCHED, DROVANE_ITEM_ASKED_AGAIN, DROVANE_ITEM_STARTED_AFRESH,
          DROVANE_ITEM_FINISHED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        DownloadFixture f(Document::pattern(993804));
        // The service announces 993804 - 493804 = 500000 bytes but sends all 993804, so the passes
        // fail while the wrong size of 500000 stays stored with the item.
        f.service.set_behaviour({.announced_short_by = 993804 - 500000});
        auto& manager = f.start_manager();
        manager.add_source_line(f.line("p:i1:"));
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
        // Waits for the pool to count no running item, so that the start or the request below
        // meets an idle item and not a worker on its way out.
        ASSERT_TRUE(wait_until([&] { return manager.pool().running_count() == 0; }));
        EXPECT_EQ(manager.pool().item_field(DROVANE_FIELD_SIZE, 0), "500000");

        f.service.set_behaviour({});
        // Comparing with a std::string compares the text; two plain character pointers would be
        // compared by address.
        if (c.way == std::string("start"))
            EXPECT_EQ(manager.pool().start_item(0), 1);
        else
            EXPECT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
        // All 993804 bytes must be there, which shows that the stored 500000 was dropped and asked
        // for anew.
        EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
        EXPECT_EQ(f.item_events(), c.item_events);
    }
}

// The word that a request found its item comes before anything the item
// says as it runs again, however slowly the request's word goes out.
TEST(DownThread, AnItemAskedAgainSaysSoBeforeItRunsAgain) {
    DownloadFixture f(Document::pattern(993804));
    f.service.set_behaviour({.announced_short_by = 993804 - 500000});
    auto& manager = f.start_manager();
    const std::string line = f.line("p:i1:");
    manager.add_source_line(line);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    ASSERT_TRUE(wait_until([&] { return manager.pool().running_count() == 0; }));

    f.service.set_behaviour({});
    const drovane::Messenger messenger(f.main_window.handle());
    // Calls the pool directly in place of add_source_line, so that the test can supply the
    // callback that posts the word. The 300 ms sleep widens the gap: if the pool let the item run
    // before the callback returned, the started-afresh event would overtake the asked-again one
    // and the order below would fail.
    const auto requested = manager.pool().request_item(
        drovane::ItemFile::path_of(f.tpath(), drovane::parse_source_line(line).elements.at(0)),
        [] { return false; },
        [&](int slot) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            messenger.post_item(DROVANE_ITEM_ASKED_AGAIN, slot);
        });
    EXPECT_EQ(requested.outcome, drovane::ItemPool::Requested::asked_again);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    EXPECT_EQ(f.item_events(),
              (std::vector<int>{DROVANE_ITEM_NAME_FETCHED, DROVANE_ITEM_ASKED_AGAIN,
                                DROVANE_ITEM_STARTED_AFRESH, DROVANE_ITEM_FINISHED}));
}

// Another pass would fail alike, so the learner is told at once.
TEST(DownThread, ABodyThatCannotBeWrittenFailsAtOnceAndSaysSo) {
    DownloadFixture f(Document::pattern(300000));
    {
        // No file can grow past 100000 bytes while this object lives, so the 300000-byte body
        // breaks off part way. The block ends the limit once the failure has been seen.
        testing_support::FileSizeLimit full(100000);
        f.start_manager().add_source_line(f.line("p:i1:"));
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    }
    // One request, against the four of a pass that fails for other reasons: a failed write skips
    // the retries.
    EXPECT_EQ(f.service.requests("down", "GET").size(), 1u);
    EXPECT_EQ(f.item_events(),
              (std::vector<int>{DROVANE_ITEM_NAME_FETCHED, DROVANE_ITEM_NOT_WRITTEN}));
}

TEST(DownThread, RetriesAFailedPassThreeTimesThenFails) {
    DownloadFixture f;
    f.service.set_behaviour({.down_not_found = true});
    f.start_manager().add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    EXPECT_EQ(f.service.requests("down", "HEAD").size(), 4u);
    // The package name is fetched once and not again with the retries, whereas the size is asked
    // for in all four passes.
    EXPECT_EQ(f.service.requests("getpackagename", "GET").size(), 1u);
    EXPECT_EQ(f.item_events(), std::vector<int>{1});
    EXPECT_EQ(f.manager().pool().read_state(0, ","), "0,-1,7,i1,...,0,0,");
}

TEST(DownThread, ResumesDroppedConnectionsAndALaterRunFromTheItemFile) {
    DownloadFixture f(Document::pattern(1000000));
    // The four cut-offs use up the first pass and its three retries. Each pass adds 100000 bytes
    // to the item file, so the requests start at 0, 100000, 200000 and 300000, and 400000 bytes
    // are stored when the item fails.
    f.service.set_behaviour({.cut_offs = 4, .cut_after = 100000});
    f.start_manager().add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    EXPECT_EQ(ranges(f.service.requests("down", "GET")),
              (std::vector<std::string>{"", "bytes=100000-", "bytes=200000-", "bytes=300000-"}));
    f.end_manager();
    EXPECT_EQ(f.item_file_header("i1").downsize, 400000);

    // The next run picks the item up from its file and fetches only the rest.
    f.service.set_behaviour({});
    // No source line is added this time: the new manager has to find the item by its file and
    // start it unasked.
    f.start_manager();
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    EXPECT_EQ(ranges(f.service.requests("down", "GET")).back(), "bytes=400000-");
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
}

// The second pass asks for the bytes from 100000 on but is sent the document from its start.
// Appending that to the stored part would give 600000 bytes with the first 100000 doubled, so the
// worker must go back to zero.
TEST(DownThread, StartsAgainFromZeroWhenTheServerIgnoresTheRange) {
    DownloadFixture f(Document::pattern(500000));
    f.service.set_behaviour({.cut_offs = 1, .cut_after = 100000, .ignore_range = true});
    f.start_manager().add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    EXPECT_EQ(ranges(f.service.requests("down", "GET")),
              (std::vector<std::string>{"", "bytes=100000-"}));
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
}

TEST(DownThread, AStalledBodyFailsItsPassWhichRunsAgain) {
    DownloadFixture f(Document::pattern(1000));
    f.timing.longest_stall = std::chrono::seconds(1);
    // The first reply is held open without a byte of body instead of being closed, so only the
    // stall limit can end that pass.
    f.service.set_behaviour({.cut_offs = 1, .cut_after = 0, .hold_at_cut = true});
    f.start_manager().add_source_line(f.line("p:i1:"));
    // Time moves only once the reply is held, so that no other request can
    // stall on a slow machine.
    ASSERT_TRUE(wait_until([&] { return f.service.held() == 1; }));
    // Two seconds on the test's own clock pass the one-second limit without any real waiting.
    f.stall_clock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    EXPECT_EQ(f.service.requests("down", "GET").size(), 2u);
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
}

TEST(DownThread, ADocumentOfUnknownLengthIsWholeWhenTheServerClosesCleanly) {
    DownloadFixture f(Document::pattern(300000));
    // The limit equals the body's length, so a document of exactly the longest size must still be
    // accepted; one byte less and it would be refused.
    f.longest_document = 300000;
    f.service.set_behaviour({.no_length = true});
    f.start_manager().add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
    // With no length announced, the total of 300000 can only come from counting what was received.
    EXPECT_EQ(f.manager().pool().read_state(0, ","), "0,3,7,i1,...,300000,300000,a.vxp");
    EXPECT_EQ(f.service.requests("finish", "HEAD").size(), 1u);
}

TEST(DownThread, APackageNameOrLessonListPastOneMebibyteFailsItsFetch) {
    constexpr std::size_t mebibyte = 1 << 20;
    // The two lengths, 1048576 and 1048577 bytes, sit on either side of the limit, which is
    // inclusive.
    const std::string fits(mebibyte, 'n');
    const std::string too_long(mebibyte + 1, 'n');
    struct Case {
        const char* name;
        Behaviour behaviour;
        int outcome;
        std::string file; // in the scratch folder
        std::string temporary;
    };
    // The temporary name matters only for the failing cases, where neither the final file nor the
    // partial one may remain. The successful cases leave it empty and never look at it.
    const Case cases[] = {
        {"name of 1 MiB", {.package_name = fits}, DROVANE_STATE_FINISHED, "download/i1.txt", ""},
        {"name past 1 MiB",
         {.package_name = too_long},
         DROVANE_STATE_FAILED,
         "download/i1.txt",
         "download/i1.txt.part"},
        {"list of 1 MiB", {.lesson_list = fits}, DROVANE_STATE_FINISHED, "p.vxmi", ""},
        {"list past 1 MiB",
         {.lesson_list = too_long},
         DROVANE_STATE_FAILED,
         "p.vxmi",
         "p.i1.vxemp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadFixture f(Document::pattern(1000));
        f.service.set_behaviour(c.behaviour);
        f.start_manager().add_source_line(f.line("p:i1:"));
        ASSERT_TRUE(f.wait_for_state(c.outcome));
        // The names are joined without a separator, so the scratch path has to end in one.
        const std::string file = f.scratch.path().toStdString() + c.file;
        if (c.outcome == DROVANE_STATE_FINISHED) {
            EXPECT_EQ(f.read(file).size(), mebibyte);
        } else {
            EXPECT_FALSE(exists(file));
            EXPECT_FALSE(exists(f.scratch.path().toStdString() + c.temporary));
        }
    }
}

// A transfer that stops after its first piece until the test opens the gate,
// so that it never ends before the test acts on it.
class SlowDownload : public ::testing::Test {
  protected:
    // Returns only once some of the body has been stored, so the tests act on a transfer that is
    // truly under way. The check is an EXPECT because GoogleTest's ASSERT macros return from the
    // function and cannot be used in a constructor.
    SlowDownload() : f(Document::pattern(400000)) {
        f.service.set_behaviour({.piece_size = 8192, .gate_after = 8192});
        f.start_manager().add_source_line(f.line("p:i1:"));
        EXPECT_TRUE(wait_until([&] { return downsize() > 0; }));
    }
    // The leading zero lets an empty field be read as 0, where std::stoi would throw; "08192"
    // still gives 8192, since the base is ten.
    int downsize() { return std::stoi("0" + f.manager().pool().item_field(4, 0)); }

    DownloadFixture f;
};

TEST_F(SlowDownload, PauseHoldsTheTransferUntilStarted) {
    ASSERT_EQ(f.manager().pool().pause_item(0), 1);
    EXPECT_EQ(f.manager().pool().read_state(0, ",").substr(0, 4), "0,2,");
    const int held_at = downsize();
    // The service sends on; the paused transfer takes none of it.
    f.service.open_gate();
    // Waits until the service has sent four pieces, 32768 bytes, beyond what the item holds.
    // Without this the size could stay the same merely because nothing more had been sent yet.
    ASSERT_TRUE(wait_until([&] { return f.service.body_sent() >= held_at + 4 * 8192; }));
    // Delivers messages still queued for the main window, so that a progress code posted after the
    // pause would show up in the states below.
    QCoreApplication::processEvents();
    EXPECT_EQ(downsize(), held_at);
    EXPECT_EQ(f.states().back(), DROVANE_STATE_PAUSED);

    ASSERT_EQ(f.manager().pool().start_item(0), 1);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    // The same request carried on.
    EXPECT_EQ(f.service.requests("down", "GET").size(), 1u);
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
}

TEST_F(SlowDownload, StopEndsThePassAndStartResumesIt) {
    ASSERT_EQ(f.manager().pool().stop_item(0), 1);
    // The item has to leave the running count by the time stop_item returns, while the ended state
    // is waited for as a message.
    EXPECT_EQ(f.manager().pool().running_count(), 0);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_ENDED));
    const int stopped_at = f.item_file_header("i1").downsize;
    EXPECT_GT(stopped_at, 0);

    // Takes the gate away, so that the new request can run to its end.
    f.service.set_behaviour({});
    ASSERT_EQ(f.manager().pool().start_item(0), 1);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    // The last request must start at the very byte the item file held after the stop, neither
    // fetching any again nor leaving a gap.
    EXPECT_EQ(ranges(f.service.requests("down", "GET")).back(),
              "bytes=" + std::to_string(stopped_at) + "-");
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
}

TEST_F(SlowDownload, DeleteDuringTheTransferIsTheItemsLastWord) {
    EXPECT_EQ(f.manager().pool().delete_item(0), 0);
    EXPECT_FALSE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_FALSE(exists(f.tpath() + "i1.txt"));
    // Ending the manager gives the detached worker time to finish. The checks are then made again,
    // because a worker that still touched its item could post another state or write the files
    // anew after the delete.
    f.end_manager();
    EXPECT_EQ(f.states().back(), DROVANE_STATE_DELETED);
    EXPECT_FALSE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_FALSE(exists(f.tpath() + "i1.vxp"));
}

TEST(DownThread, AFailedListKeepsTheBodyForTheNextStart) {
    DownloadFixture f;
    f.service.set_behaviour({.list_status = 404});
    auto& manager = f.start_manager();
    manager.add_source_line(f.line("p:i1:"));
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    EXPECT_FALSE(exists(f.listpath() + "p.vxmi"));
    EXPECT_FALSE(exists(f.listpath() + "p.i1.vxemp"));
    // The whole body stays in the item file although the item failed, and the next start relies on
    // it.
    EXPECT_EQ(f.item_file_header("i1").downsize, 300000);

    f.service.set_behaviour({});
    // Marks where the first run's states end, so that only those of the second are compared.
    const auto before = f.states().size();
    ASSERT_EQ(manager.pool().start_item(0), 1);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED));
    const auto seen = f.states();
    // Neither the size nor any progress appears: with the body complete, the second run goes
    // straight to the list and the copying.
    EXPECT_EQ(std::vector<int>(seen.begin() + std::ptrdiff_t(before), seen.end()),
              (std::vector<int>{DROVANE_STATE_RUNNING, DROVANE_STATE_FETCHING_LIST,
                                DROVANE_STATE_COPYING, DROVANE_STATE_FINISHED}));
    EXPECT_EQ(f.service.requests("down", "GET").size(), 1u);
    // A finished item has nothing left to start, so the call gives 0 where it gave 1 for the
    // failed one.
    EXPECT_EQ(manager.pool().start_item(0), 0);
}

} // namespace

/*
 * Tests the link handler at three levels: the decoding of a link alone, the open event called in
 * the test's process with scripted message boxes, and the built program started as a process of
 * its own. The fixture prepares a registry entry, a settings file and a download folder for user
 * A, which the handler finds through the registry. Results are read from the return value or exit
 * code, the boxes shown and the queue file.
 */
#include "download/urnelo/velmoria_qodl.h"

#include "download/queue_file.h"
#include "platform/core/install_folder.h"
#include "platform/core/registry.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Its host and port equal the mAddress the fixture writes and its user A has a download folder, so
// a test that sees it refused has caused that by its own setup.
const QByteArray service_line = "http://127.0.0.1:8080/down.aspx{A}{7}{p1:i1:}";

// An application folder recorded in the registry without its trailing "/",
// with the service address and the download folder of user A.
class LinkHandler : public testing::Test {
  protected:
    LinkHandler() {
        folder.write("Morivanta.ini", "[UrlList]\nmAddress=127.0.0.1:8080\n");
        QDir().mkpath(download_folder());
        QString path = folder.path();
        // The handler appends "users/" directly to install_folder(), so its paths come out right
        // only if that function puts the missing slash back.
        path.chop(1);
        registry_write_string(product_registry_key, "Path", path);
    }

    QString download_folder() const { return folder.file("users/A/download/"); }
    QByteArray queue() const { return folder.read("users/A/download/Downloading.txt"); }

    testing_support::ScratchFolder folder;
};

TEST(LinkSourceLine, TheLinkIsTakenWithOrWithoutQuotesAndItsDelimitersDecoded) {
    const struct {
        QString commandline;
        // The expected line is empty for anything that is no link, including a lone quote. The %20
        // case shows that escapes other than those of braces and bars are kept.
        QString line;
    } cases[] = {
        {"\"QODL:u{A}{7}{p1:i1:}\"", "u{A}{7}{p1:i1:}"},
        {"QODL:u{A}{7}{p1:i1:}", "u{A}{7}{p1:i1:}"},
        {"qodl:h%7BA%7d%7B7%7D%7Bp1:i1:%7Cp2:i2:%7D", "h{A}{7}{p1:i1:|p2:i2:}"},
        {"qodl:h%20x{A}{7}{p:i:}", "h%20x{A}{7}{p:i:}"},
        {"http://h{A}{7}{p:i:}", ""},
        {"\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(link_source_line(c.commandline), c.line) << qPrintable(c.commandline);
}

TEST_F(LinkHandler, AnEmptyCommandLineDoesNothing) {
    EXPECT_EQ(velmoria_qodl_open(""), 0);
    // No queue file may appear, not even an empty one.
    EXPECT_FALSE(QFile::exists(download_folder() + "Downloading.txt"));
}

TEST_F(LinkHandler, ARefusedLinkGetsAMessageAndQueuesNothing) {
    const struct {
        const char* name;
        QString commandline;
        // Each link differs from an acceptable one in the part its name tells. In the CR LF case
        // the text after the line break would otherwise become a second queue line, for a host
        // nobody checked.
        QString message;
    } cases[] = {
        {"no user folder", "qodl:http://127.0.0.1:8080/d{B}{7}{p1:i1:}", "Not Find Direct"},
        {"empty id", "qodl:http://127.0.0.1:8080/d{}{7}{p1:i1:}", "Invalid Download Link"},
        {"dot", "qodl:http://127.0.0.1:8080/d{.}{7}{p1:i1:}", "Invalid Download Link"},
        {"dot dot", "qodl:http://127.0.0.1:8080/d{..}{7}{p1:i1:}", "Invalid Download Link"},
        {"separator", "qodl:http://127.0.0.1:8080/d{../A}{7}{p1:i1:}", "Invalid Download Link"},
        {"backslash", "qodl:http://127.0.0.1:8080/d{x\\A}{7}{p1:i1:}", "Invalid Download Link"},
        {"control character", "qodl:http://127.0.0.1:8080/d{A\t}{7}{p1:i1:}",
         "Invalid Download Link"},
        {"CR LF", "qodl:http://127.0.0.1:8080/d{A}{7}{p1:i1:}\r\nhttp://x/{A}{7}{p2:i2:}",
         "Invalid Download Link"},
        {"another host", "qodl:http://evil.example/d{A}{7}{p1:i1:}", "Invalid Download Link"},
        {"another port", "qodl:http://127.0.0.1:9/d{A}{7}{p1:i1:}", "Invalid Download Link"},
        {"no element", "qodl:http://127.0.0.1:8080/d{A}{7}{p1}", "Invalid Download Link"},
        {"no link", "http://127.0.0.1:8080/d{A}{7}{p1:i1:}", "Invalid Download Link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count below covers this link's boxes only.
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_EQ(velmoria_qodl_open(c.commandline), -1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Error");
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::Ok);
        // The folder must stay wholly empty: a queue file created and left without a line would
        // fail here too.
        EXPECT_TRUE(QDir(download_folder()).isEmpty());
    }
}

TEST_F(LinkHandler, ALessonNamedLikeTheLearnersOwnFilesIsRefusedWithAMessage) {
    // The mixed-case entries, such as "Syntax_Lib" and "books.VXEMP", show that the case of
    // letters does not get a reserved name through.
    for (const char* id : {"user.vxdb", "syntax_lib", "Syntax_Lib", "temp", "download",
                           "_self_newword", "Downloading.txt", "books.vxmi", "books.VXEMP"}) {
        SCOPED_TRACE(id);
        testing_support::ScriptedMessageBoxes boxes;
        // The reserved id stands in the second element, behind the acceptable i1, so a check of
        // the first element alone would not pass this test.
        EXPECT_EQ(velmoria_qodl_open(
                      QString("qodl:http://127.0.0.1:8080/d{A}{7}{p1:i1:|p2:%1:}").arg(id)),
                  -1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Error");
        EXPECT_EQ(boxes.shown()[0].text,
                  QString("\"%1\" cannot be a lesson: the user folder keeps this name for the "
                          "learner's own files. The link was not queued.")
                      .arg(id));
        EXPECT_TRUE(QDir(download_folder()).isEmpty());
    }
}

TEST_F(LinkHandler, WithoutAnInstallFolderTheLinkIsRefusedWithAMessage) {
    // The two strings compare equal but only the first is null. The null one stands for a registry
    // file that is missing, the empty one for a recorded path without text.
    for (const QString& path : {QString(), QString("")}) {
        if (path.isNull())
            QFile::remove(registry_file());
        else
            registry_write_string(product_registry_key, "Path", path);
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_EQ(velmoria_qodl_open("qodl:" + service_line), -1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "Not Find Direct");
    }
    // User A's folder still exists on disk, so this proves that the handler did not find it by
    // some other way and queue the line there.
    EXPECT_TRUE(QDir(download_folder()).isEmpty());
}

TEST_F(LinkHandler, AQueueThatCannotBeWrittenIsReportedNotLostSilently) {
    // A directory under the queue file's name makes opening it for writing fail, which the append
    // reports at once instead of retrying.
    QDir().mkpath(download_folder() + "Downloading.txt");
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_EQ(velmoria_qodl_open("qodl:" + service_line), -1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Can Not Write Download List");
}

// The program as the desktop starts it.
int run_handler(const QString& link) {
    QProcess handler;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the Qt application start on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    handler.setProcessEnvironment(environment);
    handler.start(URNELO_PROGRAM, {link});
    // A program that does not finish in 20 seconds gives -1, which the callers' comparison with 0
    // turns into a failure.
    if (!handler.waitForFinished(20000))
        return -1;
    // The program exits with 0 for a refused link as well, so a caller must read the queue to
    // learn whether the line went in.
    return handler.exitCode();
}

TEST_F(LinkHandler, TheProgramQueuesLinksWithAndWithoutQuotesInOrder) {
    EXPECT_EQ(run_handler("\"QODL:" + service_line + "\""), 0);
    // The quotes and the upper-case scheme are gone; what remains is the bare source line and its
    // line end.
    EXPECT_EQ(queue(), service_line + "\r\n");
    // The learner's alone, whatever file mask the desktop gave the program.
    EXPECT_EQ(QFile::permissions(download_folder() + "Downloading.txt") &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // The second link arrives percent-encoded and must land decoded, behind the first.
    EXPECT_EQ(run_handler("qodl:http://127.0.0.1:8080/down.aspx%7BA%7D%7B8%7D%7Bp2:i2:%7D"), 0);
    EXPECT_EQ(queue(), service_line + "\r\nhttp://127.0.0.1:8080/down.aspx{A}{8}{p2:i2:}\r\n");
}

TEST_F(LinkHandler, ProgramsStartedWhileTheLibraryDrainsLoseNoLineAndDoubleNone) {
    constexpr int handlers = 12;
    std::vector<std::unique_ptr<QProcess>> started;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // All handlers are started before any is waited for, so their appends can overlap with one
    // another and with the drain.
    for (int n = 0; n < handlers; ++n) {
        started.push_back(std::make_unique<QProcess>());
        started.back()->setProcessEnvironment(environment);
        started.back()->start(URNELO_PROGRAM,
                              {QString("qodl:http://127.0.0.1:8080/d{A}{%1}{p:i%1:}").arg(n)});
    }
    const std::string tpath = download_folder().toStdString();
    QStringList taken;
    const auto take = [&] {
        drovane::claim_queue_file(tpath);
        if (const auto text = drovane::take_claimed_queue(tpath))
            taken += QString::fromStdString(*text).split("\r\n", Qt::SkipEmptyParts);
    };
    for (const auto& handler : started) {
        // Each wait lasts at most about a millisecond, so the queue is drained again and again
        // while handlers are still running.
        while (!handler->waitForFinished(1))
            take();
        EXPECT_EQ(handler->exitCode(), 0);
    }
    // Collects the lines appended after the last drain in the loop; by now no handler is left to
    // write more.
    take();
    taken.sort();
    QStringList expected;
    for (int n = 0; n < handlers; ++n)
        expected += QString("http://127.0.0.1:8080/d{A}{%1}{p:i%1:}").arg(n);
    // The handlers queue in no fixed order, so both lists are compared sorted. Sorting is by text,
    // which puts {10} before {2}, so the expected list needs it as well. A lost or doubled line
    // makes the lists differ.
    expected.sort();
    EXPECT_EQ(taken, expected);
}

} // namespace

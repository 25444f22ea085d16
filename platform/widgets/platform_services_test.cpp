/*
 * Tests the services the program takes from its platform layers: digests, time zone, script
 * errors, libraries loaded by name, links and files handed to the system, sounds and the
 * application icon. Helper objects set up the surroundings for one test, such as a scratch folder,
 * recorded message boxes or a recording opener, and so are declared before the calls they serve.
 * Tests with a recorder check both the returned code and what was recorded, so a refused request
 * must also leave no trace.
 */
#include "platform/core/declared_function.h"
#include "platform/core/md5.h"
#include "platform/core/time_zone.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_link_handler.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"
#include "platform/testing/wave_bytes.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/pointer.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/sound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Md5, LowerCaseDigestOfUtf8) {
    EXPECT_EQ(md5string(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5string("USERINFO"), "e04e6e8f6c2fe706ddf4321c098a9620");
    // Leading zero digits are kept.
    EXPECT_EQ(md5string("jk8ssl"), "0000000018e6137ac2caab16074784a6");
    // The digest is taken over the UTF-8 bytes, six for these two characters; the same text in
    // another encoding would give a different one.
    EXPECT_EQ(md5string("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

TEST(TimeZone, BiasIsStandardMinutesWestOfUtc) {
    // A POSIX zone string counts hours west of UTC, so CST-8 lies eight hours east: -8 * 60 =
    // -480. EST5EDT gives 5 * 60 = 300, the standard-time value, whether or not daylight time is
    // in force.
    for (auto [zone, bias] :
         {std::pair{"CST-8", -480}, {"UTC0", 0}, {"EST5EDT,M3.2.0,M11.1.0", 300}}) {
        const testing_support::ScopedEnvironment tz("TZ", zone);
        st_lptimezoneinformation information;
        gettimezoneinformation(information);
        EXPECT_EQ(information.bias, bias) << zone;
    }
}

TEST(RunScript, ARuntimeErrorEndsTheScriptNotTheProgram) {
    testing_support::ScriptedMessageBoxes boxes;
    bool after = false;
    EXPECT_FALSE(platform::run_script("w_test.open", [&] {
        // Set inside the script so that the check for the arrow below proves the pointer is put
        // back even when an error cuts the script short.
        set_pointer_shape(PointerShape::HourGlass);
        platform::raise_runtime_error("null object");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains("w_test.open"));
    EXPECT_TRUE(boxes.shown()[0].text.contains("null object"));
    EXPECT_EQ(current_pointer_shape(), PointerShape::Arrow);
    // After a failed script the next one still runs, and true reports that it reached its end.
    EXPECT_TRUE(platform::run_script("w_test.clicked", [] {}));
}

TEST(DeclaredFunction, AMissingLibraryFailsOnlyTheCall) {
    testing_support::ScratchFolder folder;
    // Making the object must succeed although the library does not exist; the error comes from the
    // call below.
    platform::DeclaredFunction<int(const char16_t*)> speak("NoSuchLibrary", "SpeakText");
    EXPECT_THROW(speak(u"你好"), platform::RuntimeError);
}

TEST(DeclaredFunction, LibrariesLoadFromTheProgramsFolderOnly) {
    testing_support::ScratchFolder folder;
    const QString beside_program = QCoreApplication::applicationDirPath() + "/libdeclared_probe.so";
    // The probe library is copied under two names: `current_folder_probe` exists in the scratch
    // folder alone, while `declared_probe` is also beside the program.
    ASSERT_TRUE(QFile::copy(beside_program, folder.file("libcurrent_folder_probe.so")));
    ASSERT_TRUE(QFile::copy(beside_program, folder.file("libdeclared_probe.so")));

    platform::DeclaredFunction<int()> from_program("declared_probe", "probe_answer");
    EXPECT_EQ(from_program(), 42);
    // The library is found here but the function is not, which must raise the same kind of error
    // as a missing library.
    platform::DeclaredFunction<int()> missing("declared_probe", "no_such_function");
    EXPECT_THROW(missing(), platform::RuntimeError);
    platform::DeclaredFunction<int()> from_current("current_folder_probe", "probe_answer");
    EXPECT_THROW(from_current(), platform::RuntimeError);
    QLibrary loaded(folder.file("libdeclared_probe.so"));
    EXPECT_FALSE(loaded.isLoaded());
}

TEST(Shell, OpensOnlyWebAndMailAddressesAndExistingFilesAndFolders) {
    testing_support::ScratchFolder folder;
    testing_support::RecordingOpener opener;
    folder.write("page.html", "<p>");
    // This file does exist, so its refusal below comes from the leading hyphen and not from a
    // failed lookup.
    folder.write("-page.html", "<p>");
    const QUrl page = QUrl::fromLocalFile(folder.file("page.html"));
    // One page is named by full path, by bare name and by file URL, and each must reach the opener
    // as the same file URL. QUrl lower-cases the scheme, so "HTTP:" is expected as "http:".
    const struct {
        QString text;
        QUrl opened;
    } accepted[] = {
        {"https://example.org/a?b=1", QUrl("https://example.org/a?b=1")},
        {"HTTP://example.org/", QUrl("http://example.org/")},
        {"mailto:help@example.org", QUrl("mailto:help@example.org")},
        {folder.file("page.html"), page},
        {"page.html", page},
        {page.toString(), page},
        {folder.path(), QUrl::fromLocalFile(folder.path())},
    };
    QList<QUrl> expected;
    for (const auto& a : accepted) {
        EXPECT_EQ(shellexecute(0, "open", a.text, "", "", 1), shell_success)
            << a.text.toStdString();
        expected << a.opened;
    }
    EXPECT_EQ(opener.opened(), expected);

    // The two codes separate the reasons: an address of another scheme, or one with nothing after
    // its scheme, has no association, while text taken for a file that cannot be opened is not
    // found. "C:\\missing.html" belongs to the second group, its drive letter not counting as a
    // scheme.
    const struct {
        QString text;
        int result;
    } refused[] = {
        {"javascript:alert(1)", shell_no_association},
        {"ftp://example.org/file", shell_no_association},
        {"smb://server/share", shell_no_association},
        {"data:text/plain,hi", shell_no_association},
        {"http://", shell_no_association},
        {"mailto:", shell_no_association},
        {page.toString() + "?x=1", shell_file_not_found},
        {"-page.html", shell_file_not_found},
        {"--help", shell_file_not_found},
        {folder.file("missing.html"), shell_file_not_found},
        {QUrl::fromLocalFile(folder.file("missing.html")).toString(), shell_file_not_found},
        {"C:\\missing.html", shell_file_not_found},
        {"", shell_file_not_found},
    };
    for (const auto& r : refused)
        EXPECT_EQ(shellexecute(0, "open", r.text, "", "", 1), r.result) << r.text.toStdString();
    // The file exists, so the verb alone causes this refusal.
    EXPECT_EQ(shellexecute(0, "print", folder.file("page.html"), "", "", 1), shell_no_association);
    // The list is unchanged since the accepted entries, so none of the refusals reached the
    // opener.
    EXPECT_EQ(opener.opened(), expected);
}

TEST(Shell, TheWebAddressFormOpensOnlyHttpAndHttps) {
    testing_support::ScratchFolder folder;
    testing_support::RecordingOpener opener;
    folder.write("page.html", "<p>");
    EXPECT_EQ(open_web_address("http://example.org/x"), shell_success);
    // Narrower than shellexecute: the mail address and the existing page.html, both accepted
    // there, are refused here.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "/etc/passwd",
                                "mailto:help@example.org", "page.html", "http://", ""})
        EXPECT_EQ(open_web_address(refused), shell_no_association) << refused;
    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl("http://example.org/x")});
}

TEST(Shell, ShowingAFileOpensItsFolderNeverTheFile) {
    testing_support::ScratchFolder folder;
    testing_support::RecordingOpener opener;
    folder.write("sub/evil.desktop", "[Desktop Entry]");
    EXPECT_EQ(show_in_folder(folder.file("sub/evil.desktop")), shell_success);
    // The folder exists, but a missing file in it is enough to fail, and the folder is not opened
    // a second time.
    EXPECT_EQ(show_in_folder(folder.file("sub/missing.deb")), shell_file_not_found);
    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl::fromLocalFile(folder.file("sub"))});
}

// Without a desktop environment, xdg-open runs the handler itself and says
// whether it ran.
TEST(Shell, AHandedOverLinkReachesTheHandlerOrSaysItDidNot) {
    // The hand-over runs as a QProcess below the application object, so it has finished once no
    // such child is left.
    const auto handing_over = [] {
        return !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
    };
    int failures = 0;
    // `failures` is never reset, so the order matters: it is still 0 after exit code 0 and becomes
    // 1 after exit code 1, matching the code in both rounds.
    for (const int exit_code : {0, 1}) {
        SCOPED_TRACE(exit_code);
        testing_support::FakeLinkHandler handler(exit_code);
        // Success here says only that the hand-over began. A handler that fails is reported later
        // through the callback, hence the wait before counting.
        EXPECT_EQ(hand_over_download_link("qodl:http://h/d.aspx{u}{7}{p:i:}", [&] { ++failures; }),
                  shell_success);
        EXPECT_TRUE(testing_support::wait_for([&] { return !handing_over(); }, 20000));
        EXPECT_EQ(failures, exit_code);
        EXPECT_EQ(handler.links(), QStringList{"qodl:http://h/d.aspx%7Bu%7D%7B7%7D%7Bp:i:%7D"});
    }
    // A link of another scheme is refused at once: no process starts and the callback is not
    // called, so the count stays at 1.
    EXPECT_EQ(hand_over_download_link("http://example.org/x", [&] { ++failures; }),
              shell_no_association);
    EXPECT_FALSE(handing_over());
    EXPECT_EQ(failures, 1);
}

TEST(Shell, DownloadLinksOpenOnlyWhenTheyAreTheClientsOwn) {
    testing_support::RecordingOpener opener;
    // The scheme is matched whatever its case. In the next link the braces and the bar reach the
    // opener percent-encoded, "{" as %7B and "|" as %7C.
    EXPECT_EQ(open_download_link("QODL://pack/lesson-3?id=7"), shell_success);
    EXPECT_EQ(open_download_link("qodl:http://h/d.aspx{u}{7}{p:i:|q:j:}"), shell_success);
    for (const char* refused : {"http://example.org/x", "javascript:alert(1)", "file:///etc/passwd",
                                "qodl", "-qodl:x", ""})
        EXPECT_EQ(open_download_link(refused), shell_no_association) << refused;
    EXPECT_EQ(opener.opened(),
              QList<QUrl>({QUrl("QODL://pack/lesson-3?id=7"),
                           QUrl("qodl:http://h/d.aspx%7Bu%7D%7B7%7D%7Bp:i:%7Cq:j:%7D")}));
}

TEST(Sound, PlaysWaveFilesWithoutWaitingAndRefusesWhatCannotPlay) {
    testing_support::ScratchFolder folder;
    // At 44100 bytes a second, 44100 zero bytes make one second of silence, twice the 500 ms limit
    // checked below, so a call that waited for the end would fail the test.
    folder.write("sound/recstart.wav",
                 testing_support::wave_bytes({1, 1, 22050, 44100, 2, 16}, QByteArray(44100, 0)));
    folder.write("sound/broken.wav", "RIFF");
    // The real player, on whatever output this machine has: a second of
    // sound does not hold up the call.
    const testing_support::RealSounds player;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sndplaysounda(folder.file("sound/recstart.wav"), snd_async));
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_FALSE(sndplaysounda(folder.file("sound/broken.wav"), snd_async | snd_nodefault));
    EXPECT_FALSE(sndplaysounda(folder.file("sound/missing.wav"), snd_async | snd_nodefault));
}

TEST(Sound, AMissingFileGivesTheDefaultSoundUnlessAskedNotTo) {
    testing_support::ScratchFolder folder;
    testing_support::RecordingSounds sounds;
    // Four bytes are enough here because the recorder takes the file without playing it; the real
    // player refuses the same content in the test above.
    folder.write("sound/recstart.wav", "RIFF");
    EXPECT_TRUE(sndplaysounda(folder.file("sound/recstart.wav"), snd_async));
    EXPECT_EQ(sounds.beeps(), 0);
    EXPECT_FALSE(sndplaysounda(folder.file("sound/missing.wav"), snd_async));
    EXPECT_EQ(sounds.beeps(), 1);
    // Fails like the call before it, but the flag keeps the beep count at 1.
    EXPECT_FALSE(sndplaysounda(folder.file("sound/missing.wav"), snd_async | snd_nodefault));
    EXPECT_EQ(sounds.beeps(), 1);
}

TEST(ApplicationIcon, WindowsWithoutAnIconOfTheirOwnShowIt) {
    testing_support::ScratchFolder folder;
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(folder.file("program.png")));
    EXPECT_EQ(set_application_icon(folder.file("missing.ico")), -1);
    EXPECT_TRUE(QWidget().windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(set_application_icon(folder.file("program.png")), 1);
    EXPECT_EQ(QWidget().windowIcon().availableSizes(), QList<QSize>{QSize(24, 24)});
    // A file that does not load returns -1 and leaves the earlier icon in place, so new windows
    // still report the 24 by 24 one.
    EXPECT_EQ(set_application_icon(folder.file("missing.ico")), -1);
    EXPECT_EQ(QWidget().windowIcon().availableSizes(), QList<QSize>{QSize(24, 24)});
    // The icon belongs to the whole application, so it is cleared to keep it out of later tests.
    QGuiApplication::setWindowIcon(QIcon());
}

} // namespace

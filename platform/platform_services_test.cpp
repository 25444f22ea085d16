#include "platform/declared_function.h"
#include "platform/md5.h"
#include "platform/pointer.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/testing/test_support.h"
#include "platform/time_zone.h"

#include <QDesktopServices>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(Md5, LowerCaseDigestOfUtf8) {
    EXPECT_EQ(md5string(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5string("USERINFO"), "e04e6e8f6c2fe706ddf4321c098a9620");
    // Leading zero digits are kept.
    EXPECT_EQ(md5string("jk8ssl"), "0000000018e6137ac2caab16074784a6");
    EXPECT_EQ(md5string("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

// In a POSIX TZ string a positive offset lies west of UTC, the same sign as the bias: "CST-8" is
// eight hours east, -8 * 60 = -480. "EST5EDT" must give 5 * 60 = 300 in summer too, as the
// daylight hour is not part of the bias.
TEST(TimeZone, BiasIsStandardMinutesWestOfUtc) {
    for (auto [zone, bias] :
         {std::pair{"CST-8", -480}, {"UTC0", 0}, {"EST5EDT,M3.2.0,M11.1.0", 300}}) {
        const testing_support::ScopedEnvironment tz("TZ", zone);
        st_lptimezoneinformation information;
        gettimezoneinformation(information);
        EXPECT_EQ(information.bias, bias) << zone;
    }
}

// The error has to leave the script at once, so `after` stays false. It must also undo the
// hourglass the script had set, and a later script must run as usual.
TEST(RunScript, ARuntimeErrorEndsTheScriptNotTheProgram) {
    testing_support::ScriptedMessageBoxes boxes;
    bool after = false;
    EXPECT_FALSE(platform::run_script("w_test.open", [&] {
        set_pointer_shape(PointerShape::HourGlass);
        platform::raise_runtime_error("null object");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains("w_test.open"));
    EXPECT_TRUE(boxes.shown()[0].text.contains("null object"));
    EXPECT_EQ(current_pointer_shape(), PointerShape::Arrow);
    EXPECT_TRUE(platform::run_script("w_test.clicked", [] {}));
}

TEST(DeclaredFunction, AMissingLibraryFailsOnlyTheCall) {
    testing_support::ScratchFolder folder;
    // Made outside EXPECT_THROW, so an exception already thrown here would fail the test; only the
    // call may throw.
    platform::DeclaredFunction<int(const char16_t*)> speak("NoSuchLibrary", "SpeakText");
    EXPECT_THROW(speak(u"你好"), platform::RuntimeError);
}

// QDesktopServices calls its handler by slot name, which takes a QObject with a slot accepting a
// QUrl.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(Shell, OpensAddressesAndFilesThroughTheDesktop) {
    testing_support::ScratchFolder folder;
    UrlRecorder recorder;
    // "javascript" gets a handler too, so that an address opened against expectation is recorded
    // and spoils the count below.
    for (const char* scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    folder.write("page.html", "<p>");

    EXPECT_EQ(shellexecute(0, "open", "https://example.org/a?b=1", "", "", 1), shell_success);
    EXPECT_EQ(shellexecute(0, "open", folder.file("page.html"), "", "", 1), shell_success);
    EXPECT_EQ(shellexecute(0, "open", folder.file("missing.html"), "", "", 1),
              shell_file_not_found);
    EXPECT_EQ(open_web_address("http://example.org/x"), shell_success);
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "/etc/passwd", "http://", ""})
        EXPECT_EQ(open_web_address(refused), shell_no_association) << refused;

    // Two opened addresses and one existing file make three; the missing file and the refused
    // addresses must leave no trace.
    ASSERT_EQ(recorder.opened.size(), 3);
    EXPECT_EQ(recorder.opened[0], QUrl("https://example.org/a?b=1"));
    EXPECT_EQ(recorder.opened[1], QUrl::fromLocalFile(folder.file("page.html")));
    // Handlers are registered for the whole process, while the recorder lives only in this test,
    // so they must be removed before it goes.
    for (const char* scheme : {"http", "https", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(scheme);
}

TEST(Sound, PlaysExistingWaveFilesWithoutWaiting) {
    testing_support::ScratchFolder folder;
    folder.write("sound/recstart.wav", "RIFF");
    // The real player: no device here, so it only checks the file.
    const testing_support::RealSounds player;
    // The file holds just four bytes and no playable sound, so true says that it was found, not
    // that anything was heard.
    EXPECT_TRUE(sndplaysounda(folder.file("sound/recstart.wav"), snd_async));
    EXPECT_FALSE(sndplaysounda(folder.file("sound/missing.wav"), snd_async));
}

} // namespace

#include "platform_services_test.moc"

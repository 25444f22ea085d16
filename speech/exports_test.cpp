// The speech library as another program sees it: loaded by file name, its
// functions found by their exported names and called with the types they are
// declared with there, never through this library's own header.

#include "platform/core/window_messages.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/loaded_library.h"
#include "platform/testing/test_support.h"
#include "speech/testing/voice_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>

// The voice header as the library declares it, known to its callers by name
// alone; a call through a pointer to another type would not be the same call.
struct whcfhead;

namespace {

using testing_support::LoadedLibrary;
using vocalith_testing::tone;

// Every result is 32-bit; library numbers and window handles too.
using Text = const char16_t*;
using VoiceHeader = std::array<unsigned char, 246>;
using NoArgument = int32_t();
using OneText = int32_t(Text);
using TwoTexts = int32_t(Text, Text);
using Handle = int32_t(int32_t);
using LibraryText = int32_t(uint32_t, char16_t*);
using LibraryInfo = int32_t(uint32_t, whcfhead*);
using CurrentLibrary = int32_t(char16_t*);

whcfhead* header_of(VoiceHeader& bytes) {
    return reinterpret_cast<whcfhead*>(bytes.data());
}

// The room the caller's buffers hold, terminator included.
constexpr std::size_t name_room = 50;
constexpr std::size_t file_name_room = 255;
constexpr std::size_t current_library_room = 100;

// A buffer larger than the room the library may write, marked throughout,
// so that a test sees how far the library wrote.
template <std::size_t Room> struct MarkedBuffer {
    MarkedBuffer() { units.fill(u'#'); }
    std::u16string text() const { return units.data(); }
    // Whether everything behind the room is as it was.
    bool untouched_from(std::size_t from) const {
        return std::all_of(units.begin() + std::ptrdiff_t(from), units.end(),
                           [](char16_t unit) { return unit == u'#'; });
    }
    std::array<char16_t, Room + 20> units;
};

std::u16string name_of(const VoiceHeader& header, std::size_t offset) {
    std::u16string name;
    for (std::size_t at = offset; at < offset + 100; at += 2) {
        const auto unit = qFromLittleEndian<char16_t>(header.data() + at);
        if (unit == 0)
            break;
        name += unit;
    }
    return name;
}

// A voice library whose sample rate tells which one is open.
QByteArray voice_at_rate(quint32 rate, const std::u16string& name) {
    const platform::WaveFormat format{1, 1, rate, rate * 2, 2, 16};
    return vocalith::build_voice_library({name, u"English", format}, {{u"ni3", tone(100, 'n')}});
}

// The ids of the process's threads.
QStringList thread_ids() {
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

class ExportsTest : public testing::Test {
  protected:
    ExportsTest() {
        folder.write(QStringLiteral("zylib.txt"),
                     vocalith_testing::lexicon_file({{u"你", u"ni3"}}));
        folder.write(QStringLiteral("a.xssl"), voice_at_rate(11025, u"甲"));
        folder.write(QStringLiteral("b.xssl"), voice_at_rate(22050, u"乙"));
    }

    // The sample rate of the library that is open, read from a wave export,
    // which must hold the sound.
    static quint32 open_rate(const LoadedLibrary& library,
                             const testing_support::ScratchFolder& folder) {
        EXPECT_EQ(library.get<TwoTexts>("ConvertTextToWav")(u"probe.wav", u"你"), 1);
        const QByteArray wave = folder.read(QStringLiteral("probe.wav"));
        const int data_length_at = 54; // after the format and fact chunks
        EXPECT_GT(wave.size(), data_length_at + 4);
        EXPECT_GT(qFromLittleEndian<quint32>(wave.constData() + data_length_at), 0u);
        return qFromLittleEndian<quint32>(wave.constData() + 24);
    }

    static std::u16string current_library(const LoadedLibrary& library) {
        MarkedBuffer<current_library_room> buffer;
        const int32_t count = library.get<CurrentLibrary>("GetCurrentLib")(buffer.units.data());
        EXPECT_EQ(buffer.text().size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(buffer.untouched_from(current_library_room));
        return buffer.text();
    }

    testing_support::ScratchFolder folder;
};

TEST_F(ExportsTest, LibraryNumbersOutsideTheListAreRefusedAndBuffersKept) {
    LoadedLibrary library(VOCALITH_LIBRARY_FILE);
    auto* name = library.get<LibraryText>("GetLibName");
    auto* info = library.get<LibraryInfo>("GetLibInfo");
    auto* file_name = library.get<LibraryText>("GetLibFileName");
    ASSERT_EQ(library.get<NoArgument>("GetLibCount")(), 2);

    // 65537 is 1 to a 16-bit number: the whole 32 bits must count.
    for (const uint32_t lid : {0u, 3u, 65537u, 4294967295u}) {
        SCOPED_TRACE(lid);
        MarkedBuffer<file_name_room> buffer;
        VoiceHeader header;
        header.fill(7);
        EXPECT_EQ(name(lid, buffer.units.data()), 0);
        EXPECT_EQ(file_name(lid, buffer.units.data()), 0);
        EXPECT_EQ(info(lid, header_of(header)), 0);
        EXPECT_TRUE(buffer.untouched_from(0));
        EXPECT_TRUE(std::all_of(header.begin(), header.end(), [](auto b) { return b == 7; }));
    }

    MarkedBuffer<file_name_room> buffer;
    EXPECT_EQ(name(1, buffer.units.data()), 1);
    EXPECT_EQ(buffer.text(), u"甲");
    EXPECT_EQ(file_name(2, buffer.units.data()), 1);
    EXPECT_EQ(buffer.text(), u".\\b.xssl");
    VoiceHeader header{};
    EXPECT_EQ(info(1, header_of(header)), 1);
    EXPECT_EQ(name_of(header, 4), u"甲");
    EXPECT_EQ(name_of(header, 104), u"English");
    EXPECT_EQ(qFromLittleEndian<quint32>(header.data() + 216 + 4), 11025u); // samples per second

    // A listed file deleted since the load can no longer be read.
    QFile::remove(folder.file(QStringLiteral("a.xssl")));
    EXPECT_EQ(name(1, buffer.units.data()), -1);
    EXPECT_EQ(info(1, header_of(header)), -1);
    EXPECT_EQ(file_name(1, buffer.units.data()), 1);
}

TEST_F(ExportsTest, TextsStopAtTheRoomOfTheCallersBuffers) {
    // A name that fills its 50 units with no terminating 0.
    QByteArray unterminated = voice_at_rate(22050, u"乙");
    for (int i = 0; i < 50; ++i)
        qToLittleEndian<quint16>(u'X', unterminated.data() + 4 + 2 * i);
    folder.write(QStringLiteral("b.xssl"), unterminated);
    // ".\" and the longest name that is listed: 254 units.
    const QString longest = QString(247, u'l') + QStringLiteral(".xssl");
    folder.write(longest, QByteArray());
    folder.write(QString(248, u'm') + QStringLiteral(".xssl"), QByteArray()); // not listed
    LoadedLibrary library(VOCALITH_LIBRARY_FILE);
    ASSERT_EQ(library.get<NoArgument>("GetLibCount")(), 3);

    MarkedBuffer<name_room> name;
    EXPECT_EQ(library.get<LibraryText>("GetLibName")(2, name.units.data()), 1);
    EXPECT_EQ(name.text(), std::u16string(name_room - 1, u'X'));
    EXPECT_TRUE(name.untouched_from(name_room));

    MarkedBuffer<file_name_room> file_name;
    EXPECT_EQ(library.get<LibraryText>("GetLibFileName")(3, file_name.units.data()), 1);
    EXPECT_EQ(file_name.text(), u".\\" + longest.toStdU16String());
    EXPECT_TRUE(file_name.untouched_from(file_name_room));
}

TEST_F(ExportsTest, ListsAtMostTwentyLibrariesInNameOrder) {
    for (int i = 0; i < 25; ++i)
        folder.write(QStringLiteral("v%1.xssl").arg(24 - i, 2, 10, QChar(u'0')), QByteArray());
    LoadedLibrary library(VOCALITH_LIBRARY_FILE);
    auto* file_name = library.get<LibraryText>("GetLibFileName");
    EXPECT_EQ(library.get<NoArgument>("GetLibCount")(), 20);
    MarkedBuffer<file_name_room> buffer;
    ASSERT_EQ(file_name(20, buffer.units.data()), 1);
    EXPECT_EQ(buffer.text(), u".\\v17.xssl"); // after a.xssl and b.xssl
    EXPECT_EQ(file_name(21, buffer.units.data()), 0);
}

TEST_F(ExportsTest, TheChosenLibraryIsStoredAndOpenedAtTheNextStart) {
    {
        LoadedLibrary library(VOCALITH_LIBRARY_FILE);
        EXPECT_EQ(current_library(library), u"");
        EXPECT_EQ(open_rate(library, folder), 11025u); // the first listed

        auto* set_lib = library.get<OneText>("SetLib");
        EXPECT_EQ(set_lib(u".\\b.xssl"), 1);
        EXPECT_EQ(current_library(library), u".\\b.xssl");
        EXPECT_EQ(open_rate(library, folder), 22050u);
        EXPECT_EQ(set_lib(u".\\missing.xssl"), 0);
        EXPECT_EQ(set_lib(u""), 0);
        // A file that opens but holds no usable voice keeps the current one.
        folder.write(QStringLiteral("broken.xssl"), QByteArray(300, '\0'));
        EXPECT_EQ(set_lib(u".\\broken.xssl"), 0);
        EXPECT_EQ(current_library(library), u".\\b.xssl");
        EXPECT_EQ(open_rate(library, folder), 22050u);
    }
    EXPECT_TRUE(folder.read(QStringLiteral("SpeechDll.ini")).contains("sylib=.\\b.xssl"));
    {
        LoadedLibrary library(VOCALITH_LIBRARY_FILE);
        EXPECT_EQ(open_rate(library, folder), 22050u);
        // A readable library outside the list is taken too.
        folder.write(QStringLiteral("voices/c.xssl"), voice_at_rate(8000, u"丙"));
        EXPECT_EQ(library.get<OneText>("SetLib")(u".\\voices\\c.xssl"), 1);
        EXPECT_EQ(open_rate(library, folder), 8000u);
    }
    QFile::remove(folder.file(QStringLiteral("voices/c.xssl")));
    {
        // The stored library is gone: the first listed opens, the choice stays.
        LoadedLibrary library(VOCALITH_LIBRARY_FILE);
        EXPECT_EQ(open_rate(library, folder), 11025u);
        EXPECT_EQ(current_library(library), u".\\voices\\c.xssl");
    }
}

TEST_F(ExportsTest, UnloadingDuringAReadingEndsIt) {
    // At 2 bytes a second each syllable sounds ten seconds, as long as one
    // may: the unload comes in the middle of the reading.
    const platform::WaveFormat slow{1, 1, 1, 2, 2, 16};
    folder.write(QStringLiteral("a.xssl"),
                 vocalith::build_voice_library({u"慢", u"Slow", slow}, {{u"ni3", tone(20, 'n')}}));
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> posted;
    QObject owner;
    const platform::WindowPort window(&owner,
                                      [&](unsigned message, std::uintptr_t w, std::intptr_t l) {
                                          if (message == wm_user)
                                              posted.emplace_back(w, l);
                                          return 0L;
                                      });
    QStringList reading_threads;
    {
        LoadedLibrary library(VOCALITH_LIBRARY_FILE);
        EXPECT_EQ(library.get<Handle>("BindCallEvent")(window.handle()), 1);
        const QStringList before = thread_ids();
        EXPECT_EQ(library.get<OneText>("SpeakText")(u"你你你"), 1);
        for (const QString& id : thread_ids())
            if (!before.contains(id))
                reading_threads << id;
        ASSERT_FALSE(reading_threads.isEmpty()); // the playback thread
    }
    // The unload stopped the playback thread before the code went.
    EXPECT_TRUE(testing_support::wait_for([&] {
        const QStringList now = thread_ids();
        return std::none_of(reading_threads.begin(), reading_threads.end(),
                            [&](const QString& id) { return now.contains(id); });
    })) << reading_threads.join(u' ').toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, (std::vector<std::pair<std::uintptr_t, std::intptr_t>>{{0, 1}}));
}

TEST_F(ExportsTest, TheStoredChoiceIsHandedOutCutToFit) {
    const QByteArray long_path = ".\\" + QByteArray(150, 'p') + ".xssl";
    folder.write(QStringLiteral("SpeechDll.ini"), "[system]\r\nsylib=" + long_path + "\r\n");
    LoadedLibrary library(VOCALITH_LIBRARY_FILE);
    EXPECT_EQ(current_library(library),
              QString::fromLatin1(long_path.left(current_library_room - 1)).toStdU16String());
}

TEST_F(ExportsTest, ReadingAndStoppingAnswerOne) {
    LoadedLibrary library(VOCALITH_LIBRARY_FILE);
    EXPECT_EQ(library.get<Handle>("BindCallEvent")(0), 1);
    EXPECT_EQ(library.get<OneText>("SpeakText")(u"你你"), 1);
    EXPECT_EQ(library.get<OneText>("NS_SpeakText")(u"你"), 1);
    EXPECT_EQ(library.get<OneText>("SpeakPinyin")(u"ni3 ni3"), 1);
    EXPECT_EQ(library.get<OneText>("NS_SpeakPinyin")(u"ni3"), 1);
    EXPECT_EQ(library.get<NoArgument>("SpeakStop")(), 1);
    EXPECT_EQ(library.get<TwoTexts>("ConvertTextToWav")(u"no/such/folder/x.wav", u"你"), -1);
}

} // namespace

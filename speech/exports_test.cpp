#include "speech/vocalith.h"

#include "platform/testing/test_support.h"
#include "platform/window_messages.h"
#include "speech/testing/voice_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using vocalith_testing::tone;

// The library loaded afresh, so that it starts up in the current folder.
class LoadedLibrary {
  public:
    LoadedLibrary() : handle_(dlopen(VOCALITH_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_TRUE(handle_) << dlerror();
    }
    ~LoadedLibrary() {
        if (handle_)
            dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <class Function> Function* get(const char* name) const {
        return reinterpret_cast<Function*>(dlsym(handle_, name));
    }

  private:
    void* handle_;
};

// A voice library whose sample rate tells which one is open.
QByteArray voice_at_rate(quint32 rate, const std::u16string& name) {
    const platform::WaveFormat format{1, 1, rate, rate * 2, 2, 16};
    return vocalith::build_voice_library({name, u"English", format}, {{u"ni3", tone(100, 'n')}});
}

// The sample rate of the library that is open, read from a wave export,
// which must hold the sound.
quint32 open_rate(const LoadedLibrary& library, testing_support::ScratchFolder& folder) {
    auto* convert = library.get<int16_t(const char16_t*, const char16_t*)>("ConvertTextToWav");
    EXPECT_EQ(convert(u"probe.wav", u"你"), 1);
    const QByteArray wave = folder.read(QStringLiteral("probe.wav"));
    const int data_length_at = 54; // after the format and fact chunks
    EXPECT_GT(wave.size(), data_length_at + 4);
    EXPECT_GT(qFromLittleEndian<quint32>(wave.constData() + data_length_at), 0u);
    return qFromLittleEndian<quint32>(wave.constData() + 24);
}

std::u16string current_library(const LoadedLibrary& library) {
    char16_t buffer[100];
    const int16_t count = library.get<int16_t(char16_t*, int32_t)>("GetCurrentLib")(buffer, 100);
    EXPECT_EQ(std::u16string(buffer).size(), static_cast<std::size_t>(count));
    return buffer;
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

    testing_support::ScratchFolder folder;
};

TEST_F(ExportsTest, LibraryNumbersOutsideTheListAreRefusedAndBuffersKept) {
    // A name that fills its 50 units with no terminating 0.
    QByteArray unterminated = voice_at_rate(22050, u"乙");
    for (int i = 0; i < 50; ++i)
        qToLittleEndian<quint16>(u'X', unterminated.data() + 4 + 2 * i);
    folder.write(QStringLiteral("b.xssl"), unterminated);
    LoadedLibrary library;
    auto* count = library.get<int16_t()>("GetLibCount");
    auto* name = library.get<int16_t(uint16_t, char16_t*, int32_t)>("GetLibName");
    auto* info = library.get<int16_t(uint16_t, whcfhead*)>("GetLibInfo");
    auto* file_name = library.get<int16_t(uint16_t, char16_t*, int32_t)>("GetLibFileName");
    ASSERT_EQ(count(), 2);

    for (const uint16_t lid : {uint16_t(0), uint16_t(3), uint16_t(65535)}) {
        char16_t buffer[8] = u"keep";
        whcfhead header{};
        header.m_tag = 7;
        EXPECT_EQ(name(lid, buffer, 8), 0);
        EXPECT_EQ(file_name(lid, buffer, 8), 0);
        EXPECT_EQ(info(lid, &header), 0);
        EXPECT_EQ(std::u16string(buffer), u"keep");
        const uint32_t tag = header.m_tag;
        EXPECT_EQ(tag, 7u);
    }

    char16_t buffer[255];
    whcfhead header{};
    EXPECT_EQ(name(1, buffer, 255), 1);
    EXPECT_EQ(std::u16string(buffer), u"甲");
    EXPECT_EQ(name(2, buffer, 255), 1);
    EXPECT_EQ(std::u16string(buffer), std::u16string(50, u'X'));
    EXPECT_EQ(info(1, &header), 1);
    const uint16_t first_unit = header.m_cnname[0];
    EXPECT_EQ(first_unit, u'甲');
    EXPECT_EQ(file_name(1, buffer, 255), 1);
    EXPECT_EQ(std::u16string(buffer), u".\\a.xssl");

    // Never past the caller's capacity.
    char16_t small[5] = {u'x', u'x', u'x', u'x', u'x'};
    EXPECT_EQ(file_name(2, small, 4), 1);
    EXPECT_EQ(std::u16string(small, 5), std::u16string(u".\\b\0x", 5));

    // A listed file deleted since the load can no longer be read.
    QFile::remove(folder.file(QStringLiteral("a.xssl")));
    EXPECT_EQ(name(1, buffer, 255), -1);
    EXPECT_EQ(info(1, &header), -1);
    EXPECT_EQ(file_name(1, buffer, 255), 1);
}

TEST_F(ExportsTest, ListsAtMostTwentyLibrariesInNameOrder) {
    for (int i = 0; i < 25; ++i)
        folder.write(QStringLiteral("v%1.xssl").arg(24 - i, 2, 10, QChar(u'0')), QByteArray());
    LoadedLibrary library;
    auto* file_name = library.get<int16_t(uint16_t, char16_t*, int32_t)>("GetLibFileName");
    EXPECT_EQ(library.get<int16_t()>("GetLibCount")(), 20);
    char16_t buffer[255];
    ASSERT_EQ(file_name(20, buffer, 255), 1);
    EXPECT_EQ(std::u16string(buffer), u".\\v17.xssl"); // after a.xssl and b.xssl
    EXPECT_EQ(file_name(21, buffer, 255), 0);
}

TEST_F(ExportsTest, TheChosenLibraryIsStoredAndOpenedAtTheNextStart) {
    {
        LoadedLibrary library;
        EXPECT_EQ(current_library(library), u"");
        EXPECT_EQ(open_rate(library, folder), 11025u); // the first listed

        auto* set_lib = library.get<int16_t(const char16_t*)>("SetLib");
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
        LoadedLibrary library;
        EXPECT_EQ(open_rate(library, folder), 22050u);
        // A readable library outside the list is taken too.
        folder.write(QStringLiteral("voices/c.xssl"), voice_at_rate(8000, u"丙"));
        EXPECT_EQ(library.get<int16_t(const char16_t*)>("SetLib")(u".\\voices\\c.xssl"), 1);
        EXPECT_EQ(open_rate(library, folder), 8000u);
    }
    QFile::remove(folder.file(QStringLiteral("voices/c.xssl")));
    {
        // The stored library is gone: the first listed opens, the choice stays.
        LoadedLibrary library;
        EXPECT_EQ(open_rate(library, folder), 11025u);
        EXPECT_EQ(current_library(library), u".\\voices\\c.xssl");
    }
}

TEST_F(ExportsTest, UnloadingDuringAReadingEndsIt) {
    // At 2 bytes a second the reading lasts over an hour: the unload comes
    // in the middle of it.
    const platform::WaveFormat slow{1, 1, 1, 2, 2, 16};
    folder.write(
        QStringLiteral("a.xssl"),
        vocalith::build_voice_library({u"慢", u"Slow", slow}, {{u"ni3", tone(8000, 'n')}}));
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
        LoadedLibrary library;
        EXPECT_EQ(library.get<int16_t(int32_t)>("BindCallEvent")(window.handle()), 1);
        const QStringList before = thread_ids();
        EXPECT_EQ(library.get<int16_t(const char16_t*)>("SpeakText")(u"你你你"), 1);
        for (const QString& id : thread_ids())
            if (!before.contains(id))
                reading_threads << id;
        ASSERT_FALSE(reading_threads.isEmpty()); // the playback thread
    }
    // The unload stopped the playback thread before the code went.
    EXPECT_TRUE(QTest::qWaitFor([&] {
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
    LoadedLibrary library;
    EXPECT_EQ(current_library(library), QString::fromLatin1(long_path.left(99)).toStdU16String());
    char16_t small[4];
    EXPECT_EQ(library.get<int16_t(char16_t*, int32_t)>("GetCurrentLib")(small, 4), 3);
    EXPECT_EQ(std::u16string(small), u".\\p");
}

} // namespace

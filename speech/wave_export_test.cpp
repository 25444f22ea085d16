/*
 * Exports short texts with a tiny lexicon and a voice of two syllables, then checks the resulting
 * files byte by byte. The fixture writes both source files into a scratch folder and loads them
 * before each test. The tests cover the layout of the header, the order of the sounds, the
 * replacing of an older file, exporting without a voice, and targets that cannot be written.
 */
#include "speech/wave_export.h"

#include "platform/testing/test_support.h"
#include "speech/lexicon.h"
#include "speech/testing/voice_fixture.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using vocalith_testing::tone;

class WaveExportTest : public testing::Test {
  protected:
    WaveExportTest() {
        folder.write(QStringLiteral("zylib.txt"),
                     vocalith_testing::lexicon_file(
                         {{u"你", u"ni3"}, {u"好", u"hao3"}, {u"你好", u"ni3 hao3"}}));
        folder.write(
            QStringLiteral("voice.xssl"),
            vocalith_testing::voice_file({{u"ni3", tone(800, 'n')}, {u"hao3", tone(900, 'h')}}));
        lexicon = vocalith::load_lexicon(folder.file(QStringLiteral("zylib.txt")));
        voice = vocalith::VoiceLibrary::open(folder.file(QStringLiteral("voice.xssl")));
    }

    int export_text(std::u16string_view text, vocalith::VoiceLibrary* with_voice) {
        // Without a voice there is no header to take the format from, so a zeroed one is passed.
        return vocalith::export_wave(path, text, lexicon.get(), with_voice,
                                     with_voice ? with_voice->header() : whcfhead{});
    }

    // Must stay declared before path, whose initializer uses it. It also outlives the voice, which
    // keeps a file in it open.
    testing_support::ScratchFolder folder;
    std::unique_ptr<vocalith::EntryTable> lexicon;
    std::unique_ptr<vocalith::VoiceLibrary> voice;
    const QString path = folder.file(QStringLiteral("out.wav"));
};

quint32 number_at(const QByteArray& file, int offset) {
    return qFromLittleEndian<quint32>(file.constData() + offset);
}

TEST_F(WaveExportTest, WritesTheHeaderAndTheSoundOfTheKnownPiecesInOrder) {
    struct Case {
        std::u16string_view text;
        QByteArray sound;
    };
    // Punctuation and the unknown x add no sound. The lone 好 is a piece of its own and keeps its
    // 900 bytes, while in 你好 the first syllable loses 5 % of 800, leaving 760.
    const Case cases[] = {
        {u"", {}},
        {u"。？", {}},
        {u"好x你好", tone(900, 'h') + tone(760, 'n') + tone(900, 'h')},
    };
    const QByteArray format(reinterpret_cast<const char*>(voice->header().m_sf), 18);
    for (const Case& c : cases) {
        ASSERT_EQ(export_text(c.text, voice.get()), 1);
        const QByteArray file = folder.read(QStringLiteral("out.wav"));
        // The header takes 58 bytes: 12 up to WAVE, 8 + 18 for the format, 12 for the fact chunk
        // and 8 before the data.
        ASSERT_EQ(file.size(), 58 + c.sound.size());
        EXPECT_EQ(file.left(4), "RIFF");
        EXPECT_EQ(number_at(file, 4), file.size() - 8);
        EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(number_at(file, 16), 18u);
        EXPECT_EQ(file.mid(20, 18), format);
        EXPECT_EQ(file.mid(38, 4), "fact");
        EXPECT_EQ(number_at(file, 42), 4u);
        EXPECT_EQ(number_at(file, 46), 0u);
        EXPECT_EQ(file.mid(50, 4), "data");
        EXPECT_EQ(number_at(file, 54), file.size() - 58);
        EXPECT_EQ(file.mid(58), c.sound);
    }
}

TEST_F(WaveExportTest, ReplacesAnExistingFile) {
    // The old file is longer than the new one, so any bytes left over from it would show in the
    // size.
    folder.write(QStringLiteral("out.wav"), QByteArray(10000, 'z'));
    ASSERT_EQ(export_text(u"好", voice.get()), 1);
    EXPECT_EQ(folder.read(QStringLiteral("out.wav")).size(), 58 + 900);
}

TEST_F(WaveExportTest, WithoutAVoiceTheFileHoldsTheHeaderAlone) {
    ASSERT_EQ(export_text(u"你好", nullptr), 1);
    const QByteArray file = folder.read(QStringLiteral("out.wav"));
    ASSERT_EQ(file.size(), 58);
    EXPECT_EQ(file.mid(20, 18), QByteArray(18, '\0'));
}

TEST_F(WaveExportTest, AFileThatCannotBeWrittenWholeFails) {
    // The folder "missing" is not there, so opening the file already fails.
    EXPECT_EQ(vocalith::export_wave(folder.file(QStringLiteral("missing/out.wav")), u"你好",
                                    lexicon.get(), voice.get(), voice->header()),
              -1);
    // Every write to /dev/full fails; the device itself must stay.
    EXPECT_EQ(vocalith::export_wave(QStringLiteral("/dev/full"), u"你好", lexicon.get(),
                                    voice.get(), voice->header()),
              -1);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/dev/full")));
}

} // namespace

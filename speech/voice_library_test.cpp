/*
 * Checks the reading of voice libraries against small files built in memory and written to a
 * scratch folder. One test covers how syllables are joined and cut. The others overwrite header
 * fields at fixed byte offsets, or put together an index by hand, to see which files are refused
 * and how far a sound may reach. Sounds are runs of one repeated letter, so a wrong range shows up
 * in the compared bytes.
 */
#include "speech/voice_library.h"

#include "platform/testing/test_support.h"
#include "speech/testing/voice_fixture.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using vocalith::VoiceLibrary;
using vocalith_testing::tone;
using vocalith_testing::voice_file;

class VoiceLibraryTest : public testing::Test {
  protected:
    std::unique_ptr<VoiceLibrary> open(const QByteArray& bytes) {
        folder.write(QStringLiteral("voice.xssl"), bytes);
        return VoiceLibrary::open(folder.file(QStringLiteral("voice.xssl")));
    }

    testing_support::ScratchFolder folder;
};

TEST_F(VoiceLibraryTest, CutsTheTailOfEverySyllableButTheLast) {
    auto voice = open(voice_file({{u"ni3", tone(8820, 'n')}, {u"hao3", tone(8820, 'h')}}));
    ASSERT_TRUE(voice);
    // 8820 x 5 % = 441, rounded down to whole 2-byte blocks: 440.
    EXPECT_EQ(voice->shortened_length(8820), 8380);

    struct Case {
        std::u16string_view pinyin;
        QByteArray expected;
    };
    const Case cases[] = {
        {u"ni3 hao3", tone(8380, 'n') + tone(8820, 'h')},
        {u"hao3", tone(8820, 'h')},    // one syllable is never cut
        {u"ni3 ma5", tone(8380, 'n')}, // a missing last one still cuts
        {u"ma5 hao3 ni3", tone(8380, 'h') + tone(8820, 'n')},
        {u"ni3  hao3", tone(8380, 'n') + tone(8820, 'h')}, // the empty syllable adds nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(voice->syllable_sound(c.pinyin), c.expected) << c.expected.size();
    // Nothing found gives nullopt, not an empty array. The empty text still goes through one
    // lookup, of an empty syllable.
    EXPECT_EQ(voice->syllable_sound(u"ma5 de5"), std::nullopt);
    EXPECT_EQ(voice->syllable_sound(u""), std::nullopt);
}

// Writes a 32-bit field of the header.
void patch(QByteArray& file, int offset, quint32 value) {
    // Byte order is fixed here so that the patched field reads the same on any host.
    qToLittleEndian(value, file.data() + offset);
}

TEST_F(VoiceLibraryTest, AHeaderThatPointsOutsideTheFileNeverReadsPastIt) {
    const QByteArray good = voice_file({{u"a1", tone(100, 'a')}, {u"b2", tone(100, 'b')}});
    const auto length = static_cast<quint32>(good.size());

    QByteArray no_blocks = good;
    // The format starts at byte 216, and the block size is its seventh 16-bit value, hence 12
    // bytes further on.
    no_blocks[216 + 12] = 0; // block align
    no_blocks[216 + 13] = 0;
    EXPECT_FALSE(open(no_blocks));

    QByteArray index_beyond = good;
    // One byte past the end is the smallest address that is refused, since an index starting right
    // at the end is accepted.
    patch(index_beyond, 204, length + 1);
    EXPECT_FALSE(open(index_beyond));

    // 200 bytes are fewer than the 246 of a header, so reading the header already fails.
    EXPECT_FALSE(open(good.left(200)));

    QByteArray huge_index = good;
    // The claimed index runs far beyond the file. It is clamped to what is left, so the last entry
    // can still be found.
    patch(huge_index, 208, 0xFFFFFFFF);
    auto clamped = open(huge_index);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->syllable_sound(u"b2"), tone(100, 'b'));
}

TEST_F(VoiceLibraryTest, ASoundIsCutToTheSoundAreaItStartsInAndToTenSeconds) {
    // The header, 100 bytes of sound, the index, 60 more bytes of sound.
    const auto index_for = [](qint64 behind) {
        // Padding to six digits keeps the index the same size whatever the number. That lets its
        // size be measured with 0 before the real offset, which depends on that size, is known.
        const std::u16string behind_digits =
            QString::number(behind).rightJustified(6, u'0').toStdU16String();
        return u"\r\nbefore1\t246\t999999\r\nbehind1\t" + behind_digits +
               u"\t999999\r\n"
               u"head1\t10\t50\r\nindex1\t000350\t10\r\nout1\t999999\t10\r\nneg1\t-5\t10\r\n";
    };
    // 246 is the size of the header and 100 that of the first sound, so the index covers byte 350,
    // where the entry index1 points.
    const qint64 index_start = 246 + 100;
    const qint64 behind = index_start + 2 * static_cast<qint64>(index_for(0).size());
    const std::u16string index = index_for(behind);
    QByteArray crafted = voice_file({{u"a1", tone(100, 'a')}}).left(index_start) +
                         vocalith::utf16le_bytes(index) + tone(60, 't');
    // The copied header still describes the index that was cut off, so both its address and its
    // length in bytes have to be replaced.
    patch(crafted, 204, static_cast<quint32>(index_start));
    patch(crafted, 208, static_cast<quint32>(index.size() * 2));

    // At the fixture's 22050 samples a second ten seconds are far more than
    // the file; at 4 they are 80 bytes.
    QByteArray four_a_second = crafted;
    // The sample rate sits 4 bytes into the format and takes 32 bits, so one patch sets both
    // halves.
    patch(four_a_second, 216 + 4, 4);

    struct Case {
        const QByteArray& file;
        std::u16string_view syllable;
        std::optional<VoiceLibrary::SoundRange> expected;
    };
    const Case cases[] = {
        {crafted, u"before1", VoiceLibrary::SoundRange{246, 100}},   // up to the index
        {crafted, u"behind1", VoiceLibrary::SoundRange{behind, 60}}, // up to the end
        {crafted, u"head1", std::nullopt},
        {crafted, u"index1", std::nullopt},
        {crafted, u"out1", std::nullopt},
        {crafted, u"neg1", std::nullopt},
        {four_a_second, u"before1", VoiceLibrary::SoundRange{246, 80}}, // 10 s x 4 x 2 bytes
        {four_a_second, u"behind1", VoiceLibrary::SoundRange{behind, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(std::u16string(c.syllable)).toStdString());
        auto voice = open(c.file);
        ASSERT_TRUE(voice);
        EXPECT_EQ(voice->lookup_syllable(c.syllable), c.expected);
    }
    EXPECT_EQ(open(crafted)->syllable_sound(u"before1"), tone(100, 'a'));
    // 5 % of 60 is 3, rounded down to one 2-byte block, so 58 bytes stay. The last syllable keeps
    // its full 80.
    EXPECT_EQ(open(four_a_second)->syllable_sound(u"behind1 before1"),
              tone(58, 't') + tone(80, 'a'));
}

} // namespace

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
    EXPECT_EQ(voice->syllable_sound(u"ma5 de5"), std::nullopt);
    EXPECT_EQ(voice->syllable_sound(u""), std::nullopt);
}

// Writes a 32-bit field of the header.
void patch(QByteArray& file, int offset, quint32 value) {
    qToLittleEndian(value, file.data() + offset);
}

TEST_F(VoiceLibraryTest, AHeaderThatPointsOutsideTheFileNeverReadsPastIt) {
    const QByteArray good = voice_file({{u"a1", tone(100, 'a')}, {u"b2", tone(100, 'b')}});
    const auto length = static_cast<quint32>(good.size());

    QByteArray no_blocks = good;
    no_blocks[216 + 12] = 0; // block align
    no_blocks[216 + 13] = 0;
    EXPECT_FALSE(open(no_blocks));

    QByteArray index_beyond = good;
    patch(index_beyond, 204, length + 1);
    EXPECT_FALSE(open(index_beyond));

    EXPECT_FALSE(open(good.left(200)));

    QByteArray huge_index = good;
    patch(huge_index, 208, 0xFFFFFFFF);
    auto clamped = open(huge_index);
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->syllable_sound(u"b2"), tone(100, 'b'));
}

TEST_F(VoiceLibraryTest, ASoundBeyondTheEndOfTheFileIsCutToTheFile) {
    // The sounds lie before the index; move the index's offsets instead.
    auto voice = open(voice_file({{u"a1", tone(100, 'a')}}));
    ASSERT_TRUE(voice);
    const auto range = voice->lookup_syllable(u"a1");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->offset, 246);
    EXPECT_EQ(range->length, 100);

    const QByteArray file = voice_file({{u"a1", tone(100, 'a')}});
    // A library whose only sound is stated far longer than the file.
    std::u16string index = u"\r\nlong1\t246\t999999\r\nout1\t999999\t10\r\nneg1\t-5\t10\r\n";
    QByteArray crafted = file.left(246 + 100) + vocalith::utf16le_bytes(index);
    patch(crafted, 208, static_cast<quint32>(index.size() * 2));
    auto crafted_voice = open(crafted);
    ASSERT_TRUE(crafted_voice);
    const auto long_range = crafted_voice->lookup_syllable(u"long1");
    ASSERT_TRUE(long_range);
    EXPECT_EQ(long_range->offset + long_range->length, crafted.size());
    EXPECT_FALSE(crafted_voice->lookup_syllable(u"out1"));
    EXPECT_FALSE(crafted_voice->lookup_syllable(u"neg1"));
}

} // namespace

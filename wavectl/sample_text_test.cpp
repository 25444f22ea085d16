/*
 * Checks the text made from short sounds of several formats and from one long enough to be
 * thinned.
 */
#include "wavectl/sample_text.h"
#include "wavectl/testing/pcm_samples.h"

#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using sonarik_testing::pcm16_samples;

using sonarik::WaveFormatRecord;

TEST(SampleText, GivesTheFirstSampleOfEachFrameInDecimal) {
    using sonarik_testing::mono16;
    using sonarik_testing::mono8;
    using sonarik_testing::stereo16;
    constexpr WaveFormatRecord deep{1, 1, 44100, 132300, 3, 24, 0};
    struct Case {
        const char* name;
        WaveFormatRecord format;
        QByteArray data;
        std::optional<QString> text;
    };
    // At 8 bits 128 is silence: 0 gives -128 * 6000 / 128 = -6000, and 255 gives 127 * 6000 / 128
    // = 5953 with the fraction cut off. A lone byte holds no whole 16-bit sample, so the text is
    // empty, while an unsupported depth gives no text at all.
    const Case cases[] = {
        {"16-bit", mono16, pcm16_samples({0, 1, -1, 300, -300}), "0;1;-1;300;-300;"},
        {"8-bit, scaled", mono8, QByteArray("\x00\x80\xff", 3), "-6000;0;5953;"},
        {"two channels, the first one's", stereo16, pcm16_samples({10, 20, -30, 40}), "10;-30;"},
        {"no sample", mono16, {}, ""},
        {"a half sample", mono16, QByteArray(1, 'x'), ""},
        {"24-bit: nothing", deep, QByteArray(9, '\0'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sonarik::sample_text(c.format, c.data), c.text);
    }
}

TEST(SampleText, ThinsALongSoundBelow12000Values) {
    constexpr WaveFormatRecord mono8{1, 1, 8000, 8000, 1, 8, 0};
    // 12001 / 6000 gives a step of 2, so frame 6000 becomes value 3000.
    QByteArray data(12001, '\x80');
    data[6000] = '\xff'; // frame 2 × step
    const QString text = *sonarik::sample_text(mono8, data);
    const QStringList values = text.split(u';', Qt::SkipEmptyParts);
    EXPECT_EQ(values.size(), 6001); // frames 0, 2, ... 12000
    EXPECT_EQ(values[3000], "5953");
    EXPECT_TRUE(text.endsWith(u';'));
}

} // namespace

/*
 * Checks the hint tone by measuring its samples, and the wave writer by reading back its header
 * bytes. The tone tests share one rendered tone and derive their limits from its peak, so they
 * test shape and pitch order rather than exact sample values. Pitch is estimated by counting zero
 * crossings in short windows.
 */
#include "tools/hint_sound/hint_tone.h"
#include "tools/hint_sound/pcm_wave.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const std::vector<std::int16_t> tone = rising_hint_tone(hint_sample_rate);

int peak_of(std::size_t from, std::size_t count) {
    int peak = 0;
    // The end is clamped to the tone, so a count reaching past it is harmless.
    for (std::size_t i = from; i < std::min(tone.size(), from + count); ++i)
        peak = std::max(peak, std::abs(int(tone[i])));
    return peak;
}

// The pitch of a stretch, from how often the wave rises through zero.
double pitch_of(std::size_t from, std::size_t count) {
    // Needs from + count within the tone, as the loop does not clamp. A sample of exactly 0 counts
    // as risen, so a crossing through it is counted once.
    int rises = 0;
    for (std::size_t i = from + 1; i < from + count; ++i)
        rises += tone[i - 1] < 0 && tone[i] >= 0;
    return rises * double(hint_sample_rate) / double(count);
}

TEST(HintTone, IsShortAndClearlyAudibleWithoutClipping) {
    const double seconds = double(tone.size()) / hint_sample_rate;
    EXPECT_GE(seconds, 0.2);
    EXPECT_LE(seconds, 0.4);
    const int peak = peak_of(0, tone.size());
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767 * 8 / 10);
}

TEST(HintTone, FadesInAndOutWithoutClicks) {
    const int peak = peak_of(0, tone.size());
    // Integer division gives 22 samples at 22050 Hz.
    const std::size_t millisecond = hint_sample_rate / 1000;
    EXPECT_LT(peak_of(0, millisecond), peak / 10);
    EXPECT_LT(peak_of(tone.size() - millisecond, millisecond), peak / 10);
    // A click is loudness that jumps from one millisecond to the next.
    for (std::size_t at = millisecond; at + millisecond <= tone.size(); at += millisecond) {
        SCOPED_TRACE(at);
        // The steps run across the joins between notes too, so a note cut off abruptly would show
        // here.
        EXPECT_LT(std::abs(peak_of(at, millisecond) - peak_of(at - millisecond, millisecond)),
                  peak * 4 / 10);
    }
}

TEST(HintTone, RisesInPitch) {
    // 441 samples, a fiftieth of a second, so one counted rise is worth 50 Hz and the tolerance
    // below is 75 Hz.
    const std::size_t window = hint_sample_rate / 50;
    const int peak = peak_of(0, tone.size());
    std::vector<double> pitches;
    // Windows overlap by half; the quiet ones, where a note has faded, are left out.
    for (std::size_t at = 0; at + window <= tone.size(); at += window / 2)
        if (peak_of(at, window) > peak / 3)
            pitches.push_back(pitch_of(at, window));
    ASSERT_GE(pitches.size(), 6u);
    // A window counts one rise more or less than the note holds.
    const double counting = 1.5 * hint_sample_rate / double(window);
    for (std::size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GE(pitches[i], pitches[i - 1] - counting) << "window " << i;
    EXPECT_GT(pitches.front(), 400);
    EXPECT_LT(pitches.back(), 2500);
    EXPECT_GT(pitches.back(), pitches.front() * 1.3);
}

TEST(PcmWave, IsAMonoSixteenBitWaveOfTheSamples) {
    const QByteArray wave = pcm_wave({0, 1000, -1000, 32767}, 22050);
    // 44 header bytes and four samples of 2 bytes make 52, so the size field at byte 4 holds 44.
    ASSERT_EQ(wave.size(), 44 + 8);
    const char* bytes = wave.constData();
    EXPECT_EQ(wave.left(4), "RIFF");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 4), quint32(wave.size() - 8));
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1u); // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1u); // channels
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 22050u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 28), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 32), 2u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16u);
    EXPECT_EQ(wave.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 40), 8u);
    // Sample 2 starts at 44 + 2 * 2 = 48.
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 48), -1000);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 50), 32767);
}

} // namespace

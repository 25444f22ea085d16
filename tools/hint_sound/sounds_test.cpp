/*
 * Checks the rendered sounds on two levels: the wave files as bytes on disk, and the samples that
 * render_tone makes from the sound table. The sample tests look a tone up by file name, render it
 * at tone_sample_rate, and measure loudness as a peak and pitch as a count of zero crossings over
 * a stretch. The last test feeds pcm_wave four known samples, so its header fields can be worked
 * out by hand.
 */
#include "tools/hint_sound/pcm_wave.h"
#include "tools/hint_sound/sound_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Samples = std::vector<std::int16_t>;

// An unknown name fails the running test but still returns an empty tone, which renders to no
// samples.
Tone tone_of(const QString& name) {
    for (const SoundFile& sound : sound_table())
        if (sound.name == name)
            return sound.tone;
    ADD_FAILURE() << "no sound " << name.toStdString();
    return {};
}

// Stops at the end of the samples, so a stretch may run past it; an empty stretch gives 0.
// Widening to int first lets even -32768 have an absolute value.
int peak_of(const Samples& tone, std::size_t from, std::size_t count) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(tone.size(), from + count); ++i)
        peak = std::max(peak, std::abs(int(tone[i])));
    return peak;
}

// The pitch of a stretch, from how often the wave rises through zero.
double pitch_of(const Samples& tone, std::size_t from, std::size_t count) {
    int rises = 0;
    // Unlike peak_of this does not clip, so from + count must stay within the samples. It starts
    // one in because each step looks back at the sample before.
    for (std::size_t i = from + 1; i < from + count; ++i)
        rises += tone[i - 1] < 0 && tone[i] >= 0;
    // One rise is one cycle: 9 rises in 441 samples at 22050 Hz make 9 * 22050 / 441 = 450 Hz.
    return rises * double(tone_sample_rate) / double(count);
}

// The first two tests walk this list, so a new sound gets their checks only once its name is added
// here.
const char* const sound_names[] = {"recstart.wav",       "nwgame/take.wav",  "nwgame/back.wav",
                                   "nwgame/right.wav",   "nwgame/error.wav", "nwgame/next.wav",
                                   "nwgame/finished.wav"};

TEST(Sounds, AreWrittenAsMonoSixteenBitWavesOfAShortLength) {
    QTemporaryDir folder;
    ASSERT_TRUE(write_sound_folder(folder.path()));
    for (const char* name : sound_names) {
        SCOPED_TRACE(name);
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wave = file.readAll();
        // The fixed offsets below lie inside the 44-byte header, so a shorter file has to end the
        // test here.
        ASSERT_GT(wave.size(), 44);
        const char* bytes = wave.constData();
        EXPECT_EQ(wave.left(4), "RIFF");
        EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1u); // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1u); // channels
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), quint32(tone_sample_rate));
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16u);
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 40), quint32(wave.size() - 44));
        // Two bytes a sample: 0.05 seconds is about 1102 samples, and 1.2 seconds is 26460.
        const double seconds = (wave.size() - 44) / 2.0 / tone_sample_rate;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.2);
    }
}

TEST(Sounds, AreClearlyAudibleWithoutClippingAndFadeWithoutClicks) {
    // Integer division makes this 22 samples.
    const std::size_t millisecond = tone_sample_rate / 1000;
    for (const char* name : sound_names) {
        SCOPED_TRACE(name);
        const Samples tone = render_tone(tone_of(name), tone_sample_rate);
        const int peak = peak_of(tone, 0, tone.size());
        // The peak must lie between 8191 and 26213, so a sound is neither faint nor near the
        // 16-bit limit.
        EXPECT_GT(peak, 32767 / 4);
        EXPECT_LT(peak, 32767 * 8 / 10);
        // The first and last 22 samples must stay under a tenth of the peak, which holds only if
        // the sound fades in and out.
        EXPECT_LT(peak_of(tone, 0, millisecond), peak / 10);
        EXPECT_LT(peak_of(tone, tone.size() - millisecond, millisecond), peak / 10);
        // A click is loudness that jumps from one millisecond to the next.
        for (std::size_t at = millisecond; at + millisecond <= tone.size(); at += millisecond) {
            SCOPED_TRACE(at);
            EXPECT_LT(std::abs(peak_of(tone, at, millisecond) -
                               peak_of(tone, at - millisecond, millisecond)),
                      peak * 4 / 10);
        }
    }
}

TEST(Sounds, TheRecordingHintRisesInPitch) {
    const Samples tone = render_tone(tone_of("recstart.wav"), tone_sample_rate);
    // 441 samples, a fiftieth of a second; the windows overlap by about half.
    const std::size_t window = tone_sample_rate / 50;
    const int peak = peak_of(tone, 0, tone.size());
    std::vector<double> pitches;
    // Quiet windows are left out, so the fades and the dying tail do not count as pitches.
    for (std::size_t at = 0; at + window <= tone.size(); at += window / 2)
        if (peak_of(tone, at, window) > peak / 3)
            pitches.push_back(pitch_of(tone, at, window));
    // Also keeps front() and back() below from reading an empty list.
    ASSERT_GE(pitches.size(), 6u);
    // A window counts one rise more or less than the note holds.
    const double counting = 1.5 * tone_sample_rate / double(window);
    // One rise more in a window is worth 50 Hz, so a step down of up to 75 Hz is taken as counting
    // error, not as falling pitch.
    for (std::size_t i = 1; i < pitches.size(); ++i)
        EXPECT_GE(pitches[i], pitches[i - 1] - counting) << "window " << i;
    EXPECT_GT(pitches.front(), 400);
    EXPECT_LT(pitches.back(), 2500);
    EXPECT_GT(pitches.back(), pitches.front() * 1.3);
}

TEST(Sounds, AWrongPickBuzzesBelowEveryOtherGameSound) {
    // Averages over the whole sound, so a sound of several notes or a glide gives one figure.
    const auto pitch = [](const char* name) {
        const Samples tone = render_tone(tone_of(name), tone_sample_rate);
        return pitch_of(tone, 0, tone.size());
    };
    const double buzz = pitch("nwgame/error.wav");
    EXPECT_LT(buzz, 300);
    for (const char* name :
         {"nwgame/take.wav", "nwgame/right.wav", "nwgame/next.wav", "nwgame/finished.wav"})
        EXPECT_GT(pitch(name), 2 * buzz) << name;
}

TEST(PcmWave, IsAMonoSixteenBitWaveOfTheSamples) {
    // Four samples take 8 bytes after the header, and the negative one shows that the sign
    // survives.
    const QByteArray wave = pcm_wave({0, 1000, -1000, 32767}, 22050);
    ASSERT_EQ(wave.size(), 44 + 8);
    const char* bytes = wave.constData();
    EXPECT_EQ(wave.left(4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 52 - 8 = 44.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 4), quint32(wave.size() - 8));
    EXPECT_EQ(wave.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 16), 16u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1u); // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 22), 1u); // channels
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 22050u);
    // Bytes per second: 22050 samples of 2 bytes each. The next field is the 2 bytes of one mono
    // sample.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 28), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 32), 2u);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16u);
    EXPECT_EQ(wave.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 40), 8u);
    // The third sample starts at 44 + 2 * 2 = 48.
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 48), -1000);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 50), 32767);
}

} // namespace

/*
 * Gives the wave file reader well-formed, damaged, missing and locked files, along with ones made
 * by other programs, and compares the header the writer makes byte by byte. plain_wave builds the
 * sound file that the cases then lengthen, patch or cut. Loading and measuring the duration are
 * checked separately, because a file that is refused for loading may still have a duration.
 */
#include "wavectl/wave_file.h"

#include "platform/testing/test_support.h"
#include "speech/lexicon.h"
#include "speech/testing/voice_fixture.h"
#include "speech/wave_export.h"
#include "wavectl/testing/pcm_samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using sonarik_testing::pcm16_samples;

using sonarik::WaveFormatRecord;

// 22050 samples of 2 bytes make 44100 bytes a second, the divisor in the durations expected below.
constexpr WaveFormatRecord mono16_22k{1, 1, 22050, 44100, 2, 16, 0};

// A chunk length as the file holds it: four bytes, little-endian.
QByteArray number(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A plain wave file: a 16-byte format and the data tag at 36, with `between`
// as further chunks before the data.
QByteArray plain_wave(const QByteArray& data, const QByteArray& between = {},
                      quint32 stated_length = 0) {
    // The 36 counts what follows the RIFF length apart from the data: 4 for WAVE, 8 + 16 for the
    // format chunk and 8 for the data tag and length. Ten bytes of sound thus give 46. A
    // stated_length of 0 stands for the true length, so a false length of 0 cannot be asked for.
    return "RIFF" + number(36 + between.size() + data.size()) + "WAVEfmt " + number(16) +
           sonarik::format_bytes(mono16_22k).left(16) + between + "data" +
           number(stated_length ? stated_length : data.size()) + data;
}

TEST(WaveFile, ReadsTheDataChunkBehindTheFirstDataTagWithinItsFirstBytes) {
    testing_support::ScratchFolder folder;
    // Five samples, so ten bytes and a duration of 10 / 44100 seconds.
    const QByteArray sound = pcm16_samples({0, 1, -1, 300, -300});
    QByteArray no_blocks = plain_wave(sound);
    // The format starts at byte 20 and this field 12 bytes into it. Clearing the low byte is
    // enough, since the high byte of an alignment of 2 is already 0.
    no_blocks[32] = 0; // block alignment
    struct Case {
        const char* name;
        QByteArray file;
        int status;
        QByteArray data;
        double duration;
    };
    // A list chunk moves the data tag from byte 36 by its own length and 8 more: 40 puts it at 84,
    // 80 at 124 and 200 at 244. Loading takes the first, the duration the first two, and neither
    // the third. The file cut to 48 bytes keeps 4 of its 10 bytes of sound, but its duration
    // follows the stated 10.
    const Case cases[] = {
        {"a plain 44-byte header", plain_wave(sound), 1, sound, 10 / 44100.0},
        {"a list chunk before the data",
         plain_wave(sound, "LIST" + number(40) + QByteArray(40, 'x')), 1, sound, 10 / 44100.0},
        {"the data tag after byte 100, found only for the duration",
         plain_wave(sound, "LIST" + number(80) + QByteArray(80, 'x')),
         -1,
         {},
         10 / 44100.0},
        {"no data tag in the first 200 bytes",
         plain_wave(sound, "LIST" + number(200) + QByteArray(200, 'x')),
         -1,
         {},
         -1},
        {"a data length past the end of the file",
         plain_wave(sound, {}, 0x7FFFFFF0),
         -1,
         {},
         0x7FFFFFF0 / 44100.0},
        {"a file cut inside its data", plain_wave(sound).left(48), -1, {}, 10 / 44100.0},
        {"a file shorter than its format", plain_wave(sound).left(30), -1, {}, -1},
        {"a block alignment of 0", no_blocks, -1, {}, 10 / 44100.0},
        {"an empty data chunk", plain_wave({}), 1, {}, 0},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as all rows run through the same checks.
        SCOPED_TRACE(c.name);
        folder.write(QStringLiteral("case.wav"), c.file);
        const sonarik::LoadedWave wave = sonarik::read_wave_file(folder.file("case.wav"));
        EXPECT_EQ(wave.status, c.status);
        EXPECT_EQ(wave.data, c.data);
        EXPECT_DOUBLE_EQ(sonarik::wave_file_duration(folder.file("case.wav")), c.duration);
    }
}

TEST(WaveFile, KeepsTheFormatOfARefusedFileThatHoldsOne) {
    testing_support::ScratchFolder folder;
    // Forty bytes end right behind the data tag, before its length: the format is whole, but there
    // is no data chunk to load.
    folder.write(QStringLiteral("no-data.wav"), plain_wave({}).left(40));
    const sonarik::LoadedWave wave = sonarik::read_wave_file(folder.file("no-data.wav"));
    EXPECT_EQ(wave.status, -1);
    // An ASSERT, because the next line reads through the optional.
    ASSERT_TRUE(wave.format);
    EXPECT_EQ(wave.format->samples_per_second, 22050u);
}

TEST(WaveFile, AMissingFileCannotBeOpenedButAReadOnlyOneLoads) {
    testing_support::ScratchFolder folder;
    EXPECT_EQ(sonarik::read_wave_file(folder.file("missing.wav")).status, -3);
    EXPECT_EQ(sonarik::wave_file_duration(folder.file("missing.wav")), -3);

    folder.write(QStringLiteral("locked.wav"), plain_wave(pcm16_samples({7})));
    // Loading must get by without write access, so taking it away changes nothing.
    QFile::setPermissions(folder.file("locked.wav"), QFileDevice::ReadOwner);
    EXPECT_EQ(sonarik::read_wave_file(folder.file("locked.wav")).status, 1);
    EXPECT_DOUBLE_EQ(sonarik::wave_file_duration(folder.file("locked.wav")), 2 / 44100.0);
}

TEST(WaveFile, WritesThe58ByteHeaderAndReadsItBack) {
    testing_support::ScratchFolder folder;
    const QByteArray sound = pcm16_samples({5, -5, 32767, -32768});
    // The second pass writes no sound at all: the header alone makes a file that loads with status
    // 1.
    for (const QByteArray& data : {sound, QByteArray()}) {
        ASSERT_EQ(sonarik::write_wave_file(folder.file("out.wav"), sonarik::recording_format, data),
                  1);
        const QByteArray file = folder.read(QStringLiteral("out.wav"));
        ASSERT_EQ(file.size(), 58 + data.size());
        // The length leaves out the RIFF tag and itself, so it is 58 - 8 = 50 more than the data:
        // 58 for the four samples.
        EXPECT_EQ(file.left(16), "RIFF" + number(50 + data.size()) + "WAVEfmt ");
        // The format is 18 bytes long here, not 16, as the extra size field is written too.
        EXPECT_EQ(file.mid(16, 4), number(18));
        EXPECT_EQ(file.mid(20, 18), sonarik::format_bytes(sonarik::recording_format));
        // The fact chunk carries the number of data bytes, not of samples: 8 for four 16-bit
        // samples, the same as the data chunk.
        EXPECT_EQ(file.mid(38, 20),
                  "fact" + number(4) + number(data.size()) + "data" + number(data.size()));

        const sonarik::LoadedWave wave = sonarik::read_wave_file(folder.file("out.wav"));
        EXPECT_EQ(wave.status, 1);
        EXPECT_EQ(wave.format, sonarik::recording_format);
        EXPECT_EQ(wave.data, data);
    }
}

TEST(WaveFile, AWriteThatCannotBeMadeFails) {
    testing_support::ScratchFolder folder;
    // A folder already has the name, so the finished file cannot take its place. The check after
    // the write makes sure that the folder was not removed for it.
    ASSERT_TRUE(QDir().mkdir(folder.file("folder.wav")));
    EXPECT_EQ(sonarik::write_wave_file(folder.file("folder.wav"), sonarik::recording_format,
                                       pcm16_samples({1})),
              -1);
    EXPECT_TRUE(QFileInfo(folder.file("folder.wav")).isDir());
    // The writer does not create a missing parent folder.
    EXPECT_EQ(sonarik::write_wave_file(folder.file("no-folder/x.wav"), sonarik::recording_format,
                                       pcm16_samples({1})),
              -1);
}

TEST(WaveFile, ReadsAWaveMadeBySox) {
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty())
        GTEST_SKIP() << "sox is not installed, so no wave of its making can be read";
    testing_support::ScratchFolder folder;
    // A tenth of a second of a tone, 8000 mono 16-bit samples per second.
    const int exit = QProcess::execute(
        sox, {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"),
              QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"),
              folder.file("sox.wav"), QStringLiteral("synth"), QStringLiteral("0.1"),
              QStringLiteral("sine"), QStringLiteral("440")});
    ASSERT_EQ(exit, 0);
    const sonarik::LoadedWave wave = sonarik::read_wave_file(folder.file("sox.wav"));
    EXPECT_EQ(wave.status, 1);
    ASSERT_TRUE(wave.format);
    EXPECT_EQ(wave.format->samples_per_second, 8000u);
    EXPECT_EQ(wave.format->block_align, 2);
    // 0.1 seconds of 8000 samples with 2 bytes each are 1600 bytes.
    EXPECT_EQ(wave.data.size(), 1600);
    EXPECT_DOUBLE_EQ(sonarik::wave_file_duration(folder.file("sox.wav")), 0.1);
}

TEST(WaveFile, ReadsAWaveThatTheSpeechLibraryExported) {
    testing_support::ScratchFolder folder;
    // The lexicon leads from the character to ni3, and the voice file holds one tone for ni3, so
    // the exported speech should be exactly that tone.
    folder.write(QStringLiteral("zylib.txt"), vocalith_testing::lexicon_file({{u"你", u"ni3"}}));
    folder.write(QStringLiteral("voice.xssl"),
                 vocalith_testing::voice_file({{u"ni3", vocalith_testing::tone(800, 'n')}}));
    const auto lexicon = vocalith::load_lexicon(folder.file(QStringLiteral("zylib.txt")));
    const auto voice = vocalith::VoiceLibrary::open(folder.file(QStringLiteral("voice.xssl")));
    ASSERT_EQ(vocalith::export_wave(folder.file("spoken.wav"), u"你", lexicon.get(), voice.get(),
                                    voice->header()),
              1);
    const sonarik::LoadedWave wave = sonarik::read_wave_file(folder.file("spoken.wav"));
    EXPECT_EQ(wave.status, 1);
    // The voice header keeps its format in the same 18-byte form, so the loaded format can be
    // compared with it field by field.
    EXPECT_EQ(wave.format, sonarik::format_from_bytes(QByteArrayView(
                               reinterpret_cast<const char*>(voice->header().m_sf), 18)));
    EXPECT_EQ(wave.data, vocalith_testing::tone(800, 'n'));
}

} // namespace

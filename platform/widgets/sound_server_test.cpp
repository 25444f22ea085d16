/*
 * Checks that a wave file is heard on the sound server's default sink and not on another. The test
 * starts a server, adds a headset as its default, directs this process to it and records the
 * monitors of both sinks while `sndplaysounda` plays a tone. The loudest sample of each recording
 * then tells which sink got it.
 */
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"
#include "platform/testing/wave_bytes.h"
#include "platform/widgets/sound.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using testing_support::SoundServer;

// The loudest sample heard.
int peak(const QByteArray& pcm16) {
    int loudest = 0;
    // A sample takes two bytes and an odd one at the end is left out: 5 bytes give the samples at
    // 0 and 2.
    for (qsizetype i = 0; i + 1 < pcm16.size(); i += 2)
        loudest = std::max(loudest, std::abs(int(qFromLittleEndian<qint16>(pcm16.data() + i))));
    return loudest;
}

// A headset plugged in makes its sink the server's default, which need not
// be the server's first.
TEST(SoundOnServer, AWaveFilePlaysOnTheDefaultSinkWhenThatIsNotTheFirst) {
    if (testing_support::thread_checker_runs)
        GTEST_SKIP() << testing_support::thread_checker_blind_to_sound_server;
    if (SoundServer::program().isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here";
    SoundServer server(0, SoundServer::Mixing::at_most_50_ms_ahead);
    ASSERT_TRUE(server.wait_ready());
    ASSERT_TRUE(server.add_default_headset());
    server.direct_this_process();
    testing_support::ArrivalRecorder headset(server, "headset.monitor");
    testing_support::ArrivalRecorder speaker(server, "speaker.monitor");
    // Both recorders must be running before the tone starts, or a sink could seem silent because
    // nobody listened yet.
    ASSERT_TRUE(headset.wait_started());
    ASSERT_TRUE(speaker.wait_started());

    testing_support::ScratchFolder folder;
    constexpr platform::WaveFormat format{1, 1, 22050, 44100, 2, 16};
    folder.write("tone.wav", testing_support::wave_bytes(
                                 format, testing_support::tone_samples(440, 22050, 22050 / 4)));
    const testing_support::RealSounds player;
    ASSERT_TRUE(sndplaysounda(folder.file("tone.wav"), snd_async));
    EXPECT_TRUE(testing_support::wait_for([&] { return peak(headset.samples()) > 6000; }, 5000));
    // Checked only once the headset has been heard, so silence here does not just mean that
    // playing had not begun.
    EXPECT_LT(peak(speaker.samples()), 100);
}

} // namespace

/*
 * Checks the silent audio output against the real clock: writes queue sound, and each wait_played
 * blocks for as long as one queued piece would take to play. The cases cover timing, pausing,
 * closing during a wait and refused formats.
 */
#include "platform/audio_output.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// 8 kHz mono 8-bit: one byte is 1/8 ms.
constexpr platform::WaveFormat telephone{1, 1, 8000, 8000, 1, 8};

TEST(SilentAudioOutput, TakesAsLongAsTheSoundWouldPlayAndKeepsTheOrder) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    // The clock starts before the first write, so the three pieces must add up to 30 ms. Only a
    // lower bound is tested, as a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(output->write(QByteArray(80, '\x80'))); // 10 ms each
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(output->wait_played());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(SilentAudioOutput, APausedOutputFinishesNothingUntilItPlaysOn) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    ASSERT_TRUE(output->write(QByteArray(8, '\x80'))); // 1 ms
    output->set_paused(true);
    // Atomic because the player thread sets it while this thread reads it.
    std::atomic<bool> played = false;
    std::thread player([&] { played = output->wait_played(); });
    // Fifty times the length of the sound, so a wait that ignored the pause would have returned by
    // now.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(played);
    output->set_paused(false);
    player.join();
    EXPECT_TRUE(played);
}

TEST(SilentAudioOutput, CloseEndsAWaitAndRefusesMoreSound) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    ASSERT_TRUE(output->write(QByteArray(8000 * 3600, '\x80'))); // an hour
    // close() may run before or during the wait; either way the wait must return false long before
    // the hour is over.
    std::thread closer([&] { output->close(); });
    EXPECT_FALSE(output->wait_played());
    closer.join();
    EXPECT_FALSE(output->write(QByteArray(8, '\x80')));
    EXPECT_FALSE(output->wait_played());
}

TEST(SilentAudioOutput, RefusesAFormatItCannotTime) {
    auto output = platform::make_silent_audio_output();
    // Each copy has a single field set to zero, so the refusal can only come from that field.
    platform::WaveFormat no_blocks = telephone;
    no_blocks.block_align = 0;
    platform::WaveFormat no_rate = telephone;
    no_rate.average_bytes_per_second = 0;
    EXPECT_FALSE(output->open(no_blocks));
    EXPECT_FALSE(output->open(no_rate));
    EXPECT_FALSE(output->write(QByteArray(8, '\x80')));
}

} // namespace

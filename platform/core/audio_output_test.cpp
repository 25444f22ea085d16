#include "platform/core/audio_output.h"
#include "platform/testing/event_wait.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

// 8 kHz mono 8-bit: one byte is 1/8 ms.
constexpr platform::WaveFormat telephone{1, 1, 8000, 8000, 1, 8};

TEST(SilentAudioOutput, TakesAsLongAsTheSoundWouldPlayAndKeepsTheOrder) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(output->write(QByteArray(80, '\x80'))); // 10 ms each
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(output->wait_played());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

// Whether the thread `id` of this process sleeps, as one blocked in a wait
// does.
bool sleeps(pid_t id) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(id));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the parenthesised name.
    return line.mid(line.lastIndexOf(')') + 2, 1) == "S";
}

TEST(SilentAudioOutput, APausedOutputFinishesNothingUntilItPlaysOn) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    ASSERT_TRUE(output->write(QByteArray(8, '\x80'))); // 1 ms
    output->set_paused(true);
    const auto sound_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    std::atomic<pid_t> waiter_id = 0;
    std::atomic<bool> played = false;
    std::thread player([&] {
        waiter_id = gettid();
        played = output->wait_played();
    });
    // Well past the sound's end the waiter still sleeps in its wait.
    EXPECT_TRUE(testing_support::wait_for([&] {
        return std::chrono::steady_clock::now() > sound_end + std::chrono::milliseconds(20) &&
               waiter_id != 0 && sleeps(waiter_id);
    }));
    EXPECT_FALSE(played);
    output->set_paused(false);
    player.join();
    EXPECT_TRUE(played);
}

TEST(SilentAudioOutput, CloseEndsAWaitAndRefusesMoreSound) {
    auto output = platform::make_silent_audio_output();
    ASSERT_TRUE(output->open(telephone));
    // Long enough for a wait the close does not end to fail the test.
    ASSERT_TRUE(output->write(QByteArray(8000 * 20, '\x80')));
    std::atomic<pid_t> waiter_id = 0;
    auto waited = std::async(std::launch::async, [&] {
        waiter_id = gettid();
        return output->wait_played();
    });
    // Closed only once the wait is under way.
    ASSERT_TRUE(testing_support::wait_for([&] { return waiter_id != 0 && sleeps(waiter_id); }));
    output->close();
    ASSERT_EQ(waited.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(waited.get());
    EXPECT_FALSE(output->write(QByteArray(8, '\x80')));
    EXPECT_FALSE(output->wait_played());
}

TEST(SilentAudioOutput, RefusesAFormatItCannotTime) {
    auto output = platform::make_silent_audio_output();
    platform::WaveFormat no_blocks = telephone;
    no_blocks.block_align = 0;
    platform::WaveFormat no_rate = telephone;
    no_rate.average_bytes_per_second = 0;
    EXPECT_FALSE(output->open(no_blocks));
    EXPECT_FALSE(output->open(no_rate));
    EXPECT_FALSE(output->write(QByteArray(8, '\x80')));
}

} // namespace

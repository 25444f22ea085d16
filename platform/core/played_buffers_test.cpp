#include "platform/core/played_buffers.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platform::PlayedBuffers;

// 22050 Hz, 16 bits, one channel: a frame is 2 bytes, a second 44100.
constexpr double bytes_per_second = 44100;
constexpr int frame_bytes = 2;

qint64 take_all(const char*, qint64 size) {
    return size;
}

// A device reports time; turned into bytes it lies a fraction short of a
// buffer's end, or a little past it, and either way the buffer has been heard.
TEST(PlayedBuffers, ABufferIsHeardOnceTheDeviceReachesItsLastWholeFrame) {
    struct Case {
        qint64 size;
        double reported;
        bool heard;
    };
    for (const Case& c : {Case{35'434, 35'433.99, true}, Case{35'434, 35'433.2, true},
                          Case{104'922, 104'922.4, true}, Case{35'434, 35'432.9, false},
                          Case{35'434, 30'000, false}}) {
        SCOPED_TRACE(c.reported);
        PlayedBuffers buffers;
        buffers.reset(true, bytes_per_second, frame_bytes);
        buffers.set_latency(10s); // no bound within the test
        ASSERT_TRUE(buffers.write(QByteArray(static_cast<qsizetype>(c.size), '\0')));
        buffers.feed(1'000'000, take_all);
        buffers.heard_up_to(c.reported);
        EXPECT_EQ(buffers.next_end().has_value(), !c.heard);
        if (c.heard) {
            EXPECT_TRUE(buffers.wait_played());
        }
    }
}

// Only whole frames go to a device, and the half frame that ends a buffer
// does not hold its wait.
TEST(PlayedBuffers, FeedsWholeFramesAndCountsAHalfFrameAsHeardWithTheRest) {
    PlayedBuffers buffers;
    buffers.reset(true, bytes_per_second, frame_bytes);
    ASSERT_TRUE(buffers.write(QByteArray(5, '\0')));
    qint64 offered = 0;
    buffers.feed(1'000, [&](const char*, qint64 size) { return offered = size; });
    EXPECT_EQ(offered, 4);
    EXPECT_FALSE(buffers.has_pending());
    buffers.heard_all_fed();
    EXPECT_FALSE(buffers.next_end());
    EXPECT_TRUE(buffers.wait_played());
}

// A device that says nothing more holds a wait no longer than the buffer's
// length and its latency, with a little to spare; a pause of the caller's
// own holds it for as long as it lasts; a close ends it with false.
TEST(PlayedBuffers, AWaitIsBoundedUnlessPausedAndEndsFalseWhenClosed) {
    PlayedBuffers buffers;
    buffers.reset(true, bytes_per_second, frame_bytes);
    buffers.set_latency(50ms);
    ASSERT_TRUE(buffers.write(QByteArray(4'410, '\0'))); // 100 ms
    buffers.feed(1'000'000, take_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(buffers.wait_played());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 150ms);
    EXPECT_LT(waited, 1500ms);

    ASSERT_TRUE(buffers.write(QByteArray(4'410, '\0')));
    buffers.set_paused(true);
    auto paused_wait = std::async(std::launch::async, [&] { return buffers.wait_played(); });
    EXPECT_EQ(paused_wait.wait_for(1500ms), std::future_status::timeout);
    buffers.set_paused(false);
    ASSERT_EQ(paused_wait.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(paused_wait.get());

    ASSERT_TRUE(buffers.write(QByteArray(441'000, '\0'))); // 10 s
    auto closed_wait = std::async(std::launch::async, [&] { return buffers.wait_played(); });
    buffers.reset(false);
    ASSERT_EQ(closed_wait.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(closed_wait.get());
}

// Once the sound has ended, the clock run on from the device's last word no
// longer ends its last buffer's wait (a sink that mixed ahead may still be
// sounding it): the device's own answer does, or else the wait's bound.
// Buffers before it still end on the clock.
TEST(PlayedBuffers, TheLastBufferOfAnEndedSoundIsHeardWhenTheDeviceAnswersSo) {
    PlayedBuffers buffers;
    buffers.reset(true, bytes_per_second, frame_bytes);
    buffers.set_latency(10s); // no bound within the first part
    ASSERT_TRUE(buffers.write(QByteArray(4, '\0')));
    ASSERT_TRUE(buffers.write(QByteArray(4, '\0')));
    buffers.end_of_sound();
    buffers.feed(1'000, take_all);
    buffers.heard_all_fed();
    EXPECT_TRUE(buffers.wait_played());
    EXPECT_EQ(buffers.next_end(), std::optional<qint64>(8));
    auto last = std::async(std::launch::async, [&] { return buffers.wait_played(); });
    EXPECT_EQ(last.wait_for(300ms), std::future_status::timeout);
    buffers.heard_as_answered(6);
    EXPECT_EQ(last.wait_for(300ms), std::future_status::timeout);
    buffers.heard_as_answered(8);
    ASSERT_EQ(last.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(last.get());

    // A device that never answers so holds the wait no longer than its bound.
    buffers.reset(true, bytes_per_second, frame_bytes);
    buffers.set_latency(50ms);
    ASSERT_TRUE(buffers.write(QByteArray(4'410, '\0'))); // 100 ms
    buffers.end_of_sound();
    buffers.feed(1'000'000, take_all);
    buffers.heard_all_fed();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(buffers.wait_played());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

} // namespace

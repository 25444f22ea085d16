/*
 * Runs the player against a fake speaker that holds a sound until the test lets it finish, so a
 * test can look at a sound while it is under way. The workers run on threads of their own, so the
 * tests wait for a speaker state before they check what led to it.
 */
#include "platform/core/wave_file_player.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/test_support.h"
#include "platform/testing/wave_bytes.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FakeSpeaker;
using testing_support::wave_bytes;

// One channel of 16 bits makes blocks of 2 bytes, and 22050 of them a second make 44100 bytes.
constexpr platform::WaveFormat mono16{1, 1, 22050, 44100, 2, 16};

class WaveFilePlayerTest : public testing::Test {
  protected:
    bool speaker_becomes(const std::function<bool()>& state) {
        return testing_support::wait_for(state, 2000);
    }

    testing_support::ScratchFolder folder;
    FakeSpeaker speaker;
    // Every sound the player takes on gets an output of its own first.
    int outputs_made = 0;
    // Declared last and so destroyed first: its destructor joins the workers while the speaker
    // still exists. The counter needs no lock, as play() makes the output on the calling thread.
    platform::WaveFilePlayer player{[this] {
        ++outputs_made;
        return speaker.factory()();
    }};
};

TEST_F(WaveFilePlayerTest, PlaysTheSoundThroughAnOutputOpenOnlyUntilItHasPlayed) {
    folder.write("s.wav", wave_bytes(mono16, "abcdef"));
    EXPECT_TRUE(player.play(folder.file("s.wav")));
    ASSERT_TRUE(speaker_becomes([&] { return speaker.waiting() == 1; }));
    EXPECT_TRUE(speaker.is_open());
    EXPECT_EQ(speaker.written(), std::vector<QByteArray>{"abcdef"});
    ASSERT_TRUE(speaker.play_next());
    EXPECT_TRUE(speaker_becomes([&] { return !speaker.is_open(); }));
}

TEST_F(WaveFilePlayerTest, FilesWithoutASoundThatPlaysAreRefusedAndOpenNothing) {
    // The first case is shorter than the 38 bytes that reach the end of the format record. The
    // compressed one has a block alignment and complete data, so it is the format check in play()
    // that refuses it. The last one announces 4 bytes of sound and holds 2.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"header only", "RIFF"},
        {"compressed", wave_bytes({2, 1, 22050, 11100, 512, 4}, "abcd")},
        {"no block alignment", wave_bytes({1, 1, 22050, 44100, 0, 16}, "abcd")},
        {"data past the end", wave_bytes(mono16, "abcd").chopped(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("bad.wav", c.bytes);
        EXPECT_FALSE(player.play(folder.file("bad.wav")));
    }
    EXPECT_FALSE(player.play(folder.file("missing.wav")));
    EXPECT_EQ(outputs_made, 0) << "a refused file started a sound";
    EXPECT_FALSE(speaker.is_open());
}

TEST_F(WaveFilePlayerTest, StoppingEndsTheSoundUnderWayAndPlaysNoLaterOne) {
    folder.write("s.wav", wave_bytes(mono16, "abcdef"));
    ASSERT_TRUE(player.play(folder.file("s.wav")));
    ASSERT_TRUE(speaker_becomes([&] { return speaker.waiting() == 1; }));
    player.stop();
    EXPECT_FALSE(speaker.is_open());
    speaker.clear_written();
    // Still true, because play() checks the file before it looks at the stopped flag; the count of
    // outputs shows that nothing was started.
    EXPECT_TRUE(player.play(folder.file("s.wav")));
    EXPECT_EQ(outputs_made, 1) << "the sound after the stop was started";
    player.stop();
    EXPECT_TRUE(speaker.written().empty());
}

} // namespace

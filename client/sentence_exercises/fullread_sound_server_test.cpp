#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "platform/core/audio_output.h"
#include "platform/testing/deaf_sound_server.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Full read over a lesson of two short sentences, playing through the real
// output at a sound server's default sink.
class FullReadAtASoundServer : public ReadingWindowTest {
  protected:
    void SetUp() override {
        if (testing_support::thread_checker_runs)
            GTEST_SKIP() << testing_support::thread_checker_blind_to_sound_server;
        folder.write("l1/jresourcefile/sentsfile.txt", "你好\ts1.wav\n"
                                                       "再见\ts2.wav\n");
        for (const char* sound : {"s1.wav", "s2.wav"})
            write_sound(QString::fromLatin1(sound), 0.3);
        copy_page_templates(folder.path(), {"allread", "sentences"});
    }
    ~FullReadAtASoundServer() override {
        if (global_window<wf_fullread>())
            window->close();
    }

    void read_all() {
        set_exercise_wave_devices({platform::make_audio_output, microphone.factory()});
        window = open_reading<wf_fullread>();
        ASSERT_EQ(window->r_replay(), 1);
    }
    // The run's end, within the server's two seconds to answer for each
    // sentence.
    [[nodiscard]] bool run_ends() const {
        return testing_support::wait_for([&] { return !window->m_isplay; }, 6000);
    }

    wf_fullread* window = nullptr;
};

// A server that never answers: the first sentence's sound beeps once its
// wait for the server is over, and the run ends there rather than beeping
// for every sentence.
TEST_F(FullReadAtASoundServer, ThatNeverAnswersBeepsOnceAndEndsTheRun) {
    const testing_support::DeafSoundServer deaf;
    ASSERT_TRUE(deaf.listening());
    const testing_support::ScopedEnvironment address("PULSE_SERVER", deaf.address());
    read_all();
    ASSERT_TRUE(run_ends()) << seen.join(' ').toStdString();
    EXPECT_EQ(sounds.beeps(), 1);
    EXPECT_TRUE(seen.contains("StensAction('s1');"));
    EXPECT_FALSE(seen.contains("StensAction('s2');"));
}

TEST_F(FullReadAtASoundServer, ThatAnswersReadsEverySentenceWithoutABeep) {
    if (testing_support::SoundServer::program().isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here";
    testing_support::SoundServer live(440);
    ASSERT_TRUE(live.wait_ready());
    live.direct_this_process();
    read_all();
    ASSERT_TRUE(run_ends()) << seen.join(' ').toStdString();
    EXPECT_EQ(sounds.beeps(), 0);
    EXPECT_EQ(seen.count("ReadStop"), 2);
}

} // namespace

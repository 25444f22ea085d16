#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_button.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/voice_recording.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window.h"
#include "wavectl/testing/pcm_samples.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>

// Copies the page templates of Resource/xmlparse/ named, with the script
// they share, into the application folder's.
inline void copy_page_templates(const QString& application, const QStringList& names) {
    const QString templates = application + QStringLiteral("Resource/xmlparse/");
    QDir().mkpath(templates);
    QFile::copy(QStringLiteral(MORIVANTA_RESOURCES_DIR "/Resource/xmlparse/page_data.js"),
                templates + QStringLiteral("page_data.js"));
    for (const QString& name : names) {
        const QString from = QStringLiteral(MORIVANTA_RESOURCES_DIR "/Resource/xmlparse/") + name;
        const QString to = templates + name;
        QDir().mkpath(to);
        for (const QString& file : QDir(from).entryList(QDir::Files))
            QFile::copy(from + u'/' + file, to + u'/' + file);
    }
}

// A reading window of the study client window over the lesson folder "l1/"
// whose sentence list the test writes. The wave control plays into a fake
// speaker (the test is its clock); the page calls, the wave control's events
// and the system sounds are written down in one sequence, and what the
// window asks of the study window in another.
class ReadingWindowTest : public AppFolderTest {
  protected:
    ReadingWindowTest() {
        g_curlanguageinifille = "en.ini";
        g_currentuser.mid = "learner";
        folder.write("language/.keep", "");
        QFile::copy(MORIVANTA_APP_DIR "/language/en.ini", folder.file("language/en.ini"));
        previous_devices = set_exercise_wave_devices({speaker.factory(), microphone.factory()});
        previous_calls = set_exercise_mode_calls({
            .hide_study_tools = [this] { return study << "hide tools", true; },
            .restore_study_tools =
                [this](bool visible) { study << QStringLiteral("restore tools %1").arg(visible); },
            .show_study_side_page = [this](const QString& mode) { study << "side " + mode; },
            .study_content_shown = [this](const QString&) { return traditional; },
            .pass_selected_text = [this](const QString& text) { study << "selected " + text; },
        });
        host.resize(1000, 800);
        host.show();
    }
    ~ReadingWindowTest() override {
        set_exercise_mode_calls(std::move(previous_calls));
        set_exercise_wave_devices(std::move(previous_devices));
    }

    // A wave file of `seconds` in the lesson folder.
    void write_sound(const QString& name, double seconds) {
        QDir().mkpath(folder.file("l1"));
        sonarik_testing::write_silence(folder.file("l1/" + name), seconds);
    }

    // The lesson's sentence list and, when given, its role list, with a
    // sound of ten seconds for each of `sounds`, so that no highlight step
    // runs before the test lets a sound end.
    void write_lesson(const QByteArray& sentences, std::initializer_list<const char*> sounds,
                      const QByteArray& roles = {}) {
        folder.write("l1/jresourcefile/sentsfile.txt", sentences);
        if (!roles.isEmpty())
            folder.write("l1/jresourcefile/rolefile.txt", roles);
        for (const char* name : sounds)
            write_sound(QString::fromLatin1(name), 10);
    }

    // Opens the window W in the host, recording its page calls, and loads
    // the lesson.
    template <class W>
    W* open_reading(int* loaded = nullptr, std::optional<UnitRect> size = std::nullopt) {
        // A window closed before is gone only once its close has been dealt
        // with.
        EXPECT_TRUE(testing_support::wait_for([] { return global_window<W>() == nullptr; }));
        W* window = window_open<W>(&host);
        window->execscript = [this](const QString& script) { seen << script; };
        for (auto [signal, name] :
             {std::pair{&Sonarik::ReadStart, "ReadStart"}, {&Sonarik::ReadStop, "ReadStop"}})
            QObject::connect(window->ole_1, signal, [this, name = name] { seen << name; });
        const int result = window->setlessondir(folder.file("l1/"));
        if (loaded)
            *loaded = result;
        if (size)
            set_unit_geometry(*window, *size);
        window->show();
        return window;
    }

    // Whether the window's page finishes loading; its clicks count from then on.
    template <class W> [[nodiscard]] static bool page_loads(const W& window) {
        return testing_support::wait_for([&] { return window.ole_2->page_loaded(); },
                                         testing_support::page_wait_ms);
    }

    // Lets the sound that plays now end.
    void play_through() {
        const qsizetype stops = seen.count("ReadStop");
        ASSERT_TRUE(testing_support::wait_for([&] {
            speaker.play_next();
            return seen.count("ReadStop") > stops;
        }));
    }
    testing::AssertionResult seen_becomes(const QStringList& expected) {
        if (testing_support::wait_for([&] { return seen == expected; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "seen: " << seen.join(" ").toStdString();
    }
    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    testing_support::RecordingSounds sounds;
    testing_support::FakeSpeaker speaker;
    testing_support::FakeMicrophone microphone;
    SonarikDevices previous_devices;
    exercise_mode_calls previous_calls;
    bool traditional = false;
    QStringList study;
    QStringList seen;
    QWidget host;
};

// A window that records the learner (follow read, role play), opened at its
// designed size over the lesson the test wrote; its recording events are
// written down with the others.
template <class W> class RecordingWindowTest : public ReadingWindowTest {
  protected:
    RecordingWindowTest(const char* mode, control_button* const W::*stop_button, Qt::Key stop_key)
        : mode(mode), stop_button(stop_button), stop_key(stop_key) {}
    ~RecordingWindowTest() override {
        if (global_window<W>())
            window->close();
    }

    void open_window(const UnitRect& size) {
        int loaded = 0;
        window = open_reading<W>(&loaded, size);
        EXPECT_EQ(loaded, 1);
        for (auto [signal, name] :
             {std::pair{&Sonarik::RecStart, "RecStart"}, {&Sonarik::RecStop, "RecStop"}})
            QObject::connect(window->ole_1, signal, [this, name = name] { seen << name; });
    }
    QString recording(int row) const {
        return folder.file(
            QStringLiteral("users/learner/temp/%1/%2.wav").arg(QString::fromLatin1(mode)).arg(row));
    }
    // Speaks into the recording that has started, then stops it with the
    // button or the key. The recording lasts about three seconds, shorter
    // than the model sounds, yet long enough that its replay takes no
    // highlight step before the test lets it end, however slowly it runs.
    void speak_and_stop(bool key = false) {
        ASSERT_TRUE(testing_support::wait_for([&] { return seen.endsWith("RecStart"); }));
        ASSERT_TRUE(microphone.capture(QByteArray(16 * Sonarik::block_bytes, '\x40')));
        ASSERT_TRUE(testing_support::wait_for(
            [&] { return window->ole_1->GetLength() >= 16 * Sonarik::block_bytes / 2; }));
        const qsizetype stops = seen.count("RecStop");
        if (key)
            QTest::keyClick(window, stop_key);
        else
            click(window->*stop_button);
        ASSERT_TRUE(testing_support::wait_for([&] { return seen.count("RecStop") > stops; }));
    }

    const char* const mode;
    control_button* const W::*const stop_button;
    const Qt::Key stop_key;
    W* window = nullptr;
};

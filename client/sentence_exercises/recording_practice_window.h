#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_progressbar.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/exercise_page/voice_recording.h"
#include "client/sentence_exercises/reading_highlighter.h"
#include "client/sentence_exercises/sentence_lesson_window.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/units.h"

#include <QTimer>
#include <optional>

// What follow read and role play share: a lesson window whose wave control
// plays model sounds and records the learner, and a practice run and a replay
// that go through the rows, each step started by an event of the wave
// control. The windows differ in which rows the learner records (every
// sentence after its model sound, or only the learner's role's lines in
// place of a model sound) and in what a replay plays for a row.
class recording_practice_window : public sentence_lesson_window {
    Q_OBJECT
  public:
    struct kind {
        lesson_kind lesson; // its mode also names the recordings' folder
        // Each model sound is followed by the learner's recording of it;
        // otherwise the learner records only the rows of learner_speaks().
        bool repeat_after_model;
        bool replay_locks_itself; // the replay button is off during a replay
        long play_color;          // of the state label while a sound plays
        long thumb_line;          // the reading slider's thumb: its outline
        long thumb_fill;          // and its inside
    };
    // The window's own buttons, which the shared steps switch.
    struct practice_buttons {
        control_button* start;
        control_button* stop;
        control_button* replay;
        control_button* restop;
        control_button* recstop;
    };

    // The texts the window reads from its language section, each by its key
    // in practice_text_keys.
    enum class practice_text {
        start,
        stop,
        replay,
        restop,
        recstop,
        playing,
        recording,
        no_recording,
        save_failed
    };
    static constexpr const char* practice_text_keys[] = {
        "cb_start", "cb_stop", "cb_replay",       "cb_restop",   "cb_recstop",
        "st_play",  "st_rec",  "msg_norecording", "msg_savefail"};

    void interfacechanged() override;
    void languagechanged() override;

    // Practice: 1 started, 0 one was already running or it cannot start.
    int f_start();
    // The next row to play or record: 1 started, 0 none left (the practice
    // has ended and the replay is offered).
    int f_next();
    int f_stop();
    int f_end();
    // Replay: 1 started (maybe ended at once), 0 one is running, -1 a
    // practice is running.
    int r_replay();
    // The next row with a sound: 1 started, 0 none left.
    int r_renext();
    int r_restop();

    // The row that is played or recorded (from 1; 0 before the first).
    int m_currow = 0;
    bool m_isrun = false;  // a practice is running
    bool m_isplay = false; // a replay is running

    control_progressbar* const htb_1; // reading position, while a sound plays
    platform::StaticText* const st_4; // playing or recording
    reading_highlighter* const timing_1;
    QTimer* const timing_2; // blinks st_4 while recording
    const sentence_recordings recordings;

  protected:
    explicit recording_practice_window(const kind& k);

    static control_button* push_button(QWidget* window, const char* name, const QString& caption,
                                       bool enabled);
    static control_button* recording_stop_button(QWidget* window, const char* name);
    // Sets the control's place, a negative size counting as none.
    static void place(QWidget& control, const UnitRect& rect);

    // Hands the shared steps the window's buttons and connects them.
    void attach_buttons(const practice_buttons& buttons);

    void open() override;
    bool closequery() override;

    // Shows (true) or hides the recording controls.
    int setpartstate(bool mst) override;
    virtual bool ready_to_practise() const { return true; }
    // Whether the learner records row m_currow in place of a model sound.
    virtual bool learner_speaks() { return false; }
    // What a replay plays for row m_currow; empty: nothing.
    virtual QString replay_sound();

    const kind m_kind;

  private:
    practice_buttons m_buttons{};
    std::optional<study_tools_hidden> m_tools_hidden;

    QString section_text(practice_text which) const;

    int setplaytag(bool mshow);
    // Plays the sound when the wave control opens it, with the stop-recording
    // button off: whether it plays.
    bool soundplay(const QString& sound);
    void f_rec();
    void readstart();
    void readstop();
    void recstart();
    void stop_recording();
    // A turn of the learner's whose recording is not open (no input device,
    // or its sound server never answered).
    bool recording_missing() const;
    void recstop();
};

#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_progressbar.h"
#include "client/exercises/reading_highlighter.h"
#include "client/exercises/sentence_list.h"
#include "client/exercises/voice_recording.h"
#include "platform/lesson_page_view.h"
#include "platform/static_text.h"
#include "platform/units.h"
#include "platform/window.h"
#include "wavectl/sonarik.h"

#include <QTimer>
#include <functional>
#include <vector>

// What follow read and role play share: a child window of the study client
// window with the lesson's sentences in a page, a wave control that plays
// model sounds and records the learner, and a practice run and a replay
// that go through the rows, each step started by an event of the wave
// control. The windows differ in which rows the learner records (every
// sentence after its model sound, or only the learner's role's lines in
// place of a model sound) and in what a replay plays for a row.
class recording_practice_window : public platform::Window {
    Q_OBJECT
  public:
    struct kind {
        const char* name;      // the window's object name
        const char* face;      // the frame's skin
        const char* section;   // its language section
        const char* mode;      // its side page and its recordings' folder
        const char* data_file; // page data, in the user's temporary folder
        const char* page;      // the template, under Resource/xmlparse/
        bool role_images;      // sentences carry their role's picture
        // Each model sound is followed by the learner's recording of it;
        // otherwise the learner records only the rows of learner_speaks().
        bool repeat_after_model;
        bool replay_locks_itself; // the replay button is off during a replay
        long play_color;          // of the state label while a sound plays
    };
    // The window's own buttons, which the shared steps switch.
    struct practice_buttons {
        control_button* start;
        control_button* stop;
        control_button* replay;
        control_button* restop;
        control_button* recstop;
    };

    // Reads the lesson once for the window's life, writes the page data and
    // loads the page: 1 (also when the lesson was already set), 0 no
    // sentences, -1 the page data could not be written (after a notice).
    int setlessondir(const QString& m_lessondir);
    virtual void interfacechanged();
    virtual void languagechanged();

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
    // Shows or hides "pinyin", "chinese" or "version" on the page.
    int setcontentstate(const QString& strtype, const QString& strstate);

    // The row that is played or recorded (from 1; 0 before the first).
    int m_currow = 0;
    bool m_isrun = false;  // a practice is running
    bool m_isplay = false; // a replay is running
    bool m_isdocreadfinished = false;
    bool m_recstarted = false; // the learner's recording of this turn has started
    bool m_studytemptoolvisible = false;
    QString m_curlessondir;
    QString m_tempxmlfilename;
    QString m_prshtmlfilename;
    std::vector<lesson_sentence> dw_1;
    std::vector<int> m_lenlist; // characters of each row's page text, row r at r - 1
    // The page calls; the page view's by default, a test's recorder.
    std::function<void(const QString& script)> execscript;

    control_interface* const uo_face;
    platform::LessonPageView* const ole_2; // the page
    Sonarik* const ole_1;                  // model sounds and the learner
    control_progressbar* const htb_1;      // reading position, while a sound plays
    platform::StaticText* const st_4;      // playing or recording
    reading_highlighter* const timing_1;
    QTimer* const timing_2; // blinks st_4 while recording
    const sentence_recordings recordings;

  protected:
    explicit recording_practice_window(const kind& k);

    template <class C> static C* placed(C* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    }
    static control_button* push_button(QWidget* window, const char* name, const QString& caption,
                                       bool enabled);
    static control_button* recording_stop_button(QWidget* window, const char* name);
    // Sets the control's place, a negative size counting as none.
    static void place(QWidget& control, const UnitRect& rect);

    // Hands the shared steps the window's buttons and connects them.
    void attach_buttons(const practice_buttons& buttons);

    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;

    // Shows (true) or hides the recording controls; hiding stops the wave
    // control.
    virtual int setpartstate(bool mst);
    virtual bool ready_to_practise() const { return true; }
    // Whether the learner records row m_currow in place of a model sound.
    virtual bool learner_speaks() { return false; }
    // What a replay plays for row m_currow; empty: nothing.
    virtual QString replay_sound();
    // After the lesson has loaded.
    virtual void lesson_loaded() {}
    virtual void page_clicked(const platform::PageClick& click) = 0;
    // The characters of the row's page text; 0 for a row the lesson lacks.
    int sentence_length(int row) const;

    const kind m_kind;

  private:
    practice_buttons m_buttons{};

    int setplaytag(bool mshow);
    int soundplay();
    void f_rec();
    void readstart();
    void readstop();
    void recstart();
    void stop_recording();
    // A short notice by the state label that does not stop the practice.
    void notice(const QString& text);
    void recstop();
};

#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_progressbar.h"
#include "client/exercises/control_singlefollowread.h"
#include "client/exercises/reading_highlighter.h"
#include "client/exercises/sentence_list.h"
#include "client/exercises/voice_recording.h"
#include "platform/lesson_page_view.h"
#include "platform/static_text.h"
#include "platform/window.h"
#include "wavectl/sonarik.h"

#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <vector>

// The follow-read exercise inside the study client window. The page shows
// the lesson's sentences. In whole-text mode a practice plays each
// sentence's model sound with a reading mark moving through it, then records
// the learner repeating it until they stop the recording (button or F4), and
// goes on to the next; after the last sentence the learner's recordings can
// be replayed in order. In single-sentence mode (the mode it opens in) the
// panel covers the practice controls and works on the sentence the learner
// clicks in the page. Every step of the practice and the replay is started
// by an event of the wave control.
class wf_followread : public platform::Window {
    Q_OBJECT
  public:
    wf_followread();

    // Reads the lesson once for the window's life, writes the page data and
    // loads the page: 1 (also when the lesson was already set), 0 no
    // sentences, -1 the page data could not be written (after a notice).
    int setlessondir(const QString& m_lessondir);
    void interfacechanged();
    void languagechanged();

    // Practice: 1 started, 0 one was already running.
    int f_start();
    // The next sentence with a model sound: 1 started, 0 none left (the
    // practice has ended and the replay is offered).
    int f_next();
    int f_stop();
    int f_end();
    // Replay: 1 started (maybe ended at once), 0 one is running, -1 a
    // practice is running.
    int r_replay();
    // The next sentence with a recording: 1 started, 0 none left.
    int r_renext();
    int r_restop();
    // Whole-text (true) or single-sentence mode (false).
    int setconstate(bool st);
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
    control_button* const cb_2;            // stop recording
    control_button* const cb_4;            // start practice
    control_button* const cb_5;            // stop practice
    control_button* const cb_6;            // replay
    control_button* const cb_3;            // stop replay
    QRadioButton* const rb_1;              // whole-text mode
    QRadioButton* const rb_2;              // single-sentence mode
    control_singlefollowread* const uo_1;  // single-sentence panel
    reading_highlighter* const timing_1;
    QTimer* const timing_2; // blinks st_4 while recording
    const sentence_recordings recordings;

  protected:
    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int setpartstate(bool mst);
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
    void page_clicked(const platform::PageClick& click);
    // The characters of the row's page text; 0 for a row the lesson lacks.
    int sentence_length(int row) const;
};

#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_progressbar.h"
#include "client/exercises/reading_highlighter.h"
#include "client/exercises/sentence_list.h"
#include "client/exercises/voice_recording.h"
#include "platform/lesson_page_view.h"
#include "platform/picture_control.h"
#include "platform/static_text.h"
#include "platform/window.h"
#include "wavectl/sonarik.h"

#include <QTimer>
#include <functional>
#include <vector>

// The role-play exercise inside the study client window. The page shows the
// lesson's dialogue. The learner takes one role (the first of the lesson
// until the role chooser picks another); a practice run goes through the
// dialogue in order, playing the other roles' lines with a reading mark
// moving through them and recording the learner's own lines until they stop
// the recording (button or Enter). After a whole run the dialogue can be
// replayed with the learner's recordings in place of their lines. Every
// step of the run and the replay is started by an event of the wave
// control; the speaking role's name and picture follow each line.
class wf_partact : public platform::Window {
    Q_OBJECT
  public:
    wf_partact();

    // Reads the lesson once for the window's life, writes the page data,
    // loads the page and makes the first role the learner's: 1 (also when
    // the lesson was already set), 0 no sentences, -1 the page data could
    // not be written (after a notice).
    int setlessondir(const QString& m_lessondir);
    void interfacechanged();
    void languagechanged();

    // Makes `m_pid` the learner's role when exactly one role has that id,
    // else leaves no role chosen; the replay then waits for a new run. 1.
    int selectpartid(const QString& m_pid);
    // Practice: 1 started, 0 one is running or no role is chosen.
    int f_start();
    // The next line: 1 started (played or recording), 0 none left (the run
    // has ended and the replay is offered).
    int f_next();
    int f_stop();
    int f_end();
    // Replay: 1 started (maybe ended at once), 0 one is running, -1 a
    // practice is running.
    int r_replay();
    // The next line with a sound: 1 started, 0 none left.
    int r_renext();
    int r_restop();
    // Shows or hides "pinyin", "chinese" or "version" on the page.
    int setcontentstate(const QString& strtype, const QString& strstate);

    // The row that is played or recorded (from 1; 0 before the first).
    int m_currow = 0;
    bool m_isrun = false;  // a practice is running
    bool m_isplay = false; // a replay is running
    bool m_isdocreadfinished = false;
    bool m_recstarted = false; // the learner's recording of this line has started
    bool m_studytemptoolvisible = false;
    QString m_actpartid; // the learner's role; empty: none chosen
    QString m_curlessondir;
    QString m_tempxmlfilename;
    QString m_prshtmlfilename;
    std::vector<lesson_sentence> dw_1;
    std::vector<lesson_role> dw_2;
    std::vector<int> m_lenlist; // characters of each row's page text, row r at r - 1
    // The page calls; the page view's by default, a test's recorder.
    std::function<void(const QString& script)> execscript;

    control_interface* const uo_face;
    platform::LessonPageView* const ole_2; // the dialogue
    Sonarik* const ole_1;                  // the other roles' lines and the learner
    control_progressbar* const htb_1;      // reading position, while a line plays
    platform::PictureControl* const p_1;   // the speaking role
    platform::StaticText* const st_1;
    platform::PictureControl* const p_2; // the learner's role
    platform::StaticText* const st_name;
    platform::StaticText* const st_4; // playing or recording
    control_button* const uo_2;       // start practice
    control_button* const uo_1;       // stop practice
    control_button* const uo_3;       // replay
    control_button* const uo_4;       // stop replay
    control_button* const uo_7;       // stop recording
    control_button* const uo_5;       // choose the role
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
    // Shows who speaks row m_currow; the role's id.
    std::optional<QString> show_speaker();
    bool learners_line(const std::optional<QString>& partid) const;
    void open_chooser();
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

#pragma once

#include "client/controls/control_button.h"
#include "client/sentence_exercises/partact_layout.h"
#include "client/sentence_exercises/recording_practice_window.h"
#include "platform/widgets/picture_control.h"

// The role-play exercise inside the study client window. The page shows the
// lesson's dialogue. The learner takes one role (the first of the lesson
// until the role chooser picks another); a practice run goes through the
// dialogue in order, playing the other roles' lines with a reading mark
// moving through them and recording the learner's own lines until they stop
// the recording (button or Enter). After a whole run the dialogue can be
// replayed with the learner's recordings in place of their lines. Every
// step of the run and the replay is started by an event of the wave
// control; the speaking role's name and picture follow each line.
class wf_partact : public recording_practice_window {
    Q_OBJECT
  public:
    // Where the window's texts and its side page's captions stand in the
    // language files.
    static constexpr const char* language_section = "WPARTACT";

    wf_partact();

    void interfacechanged() override;
    void languagechanged() override;
    // Makes `m_pid` the learner's role when exactly one role has that id,
    // else leaves no role chosen; the replay then waits for a new run. 1.
    int selectpartid(const QString& m_pid);

    QString m_actpartid; // the learner's role; empty: none chosen
    std::vector<lesson_role> dw_2;

    platform::PictureControl* const p_1; // the speaking role
    platform::StaticText* const st_1;
    platform::PictureControl* const p_2; // the learner's role
    platform::StaticText* const st_name;
    control_button* const uo_2; // start practice
    control_button* const uo_1; // stop practice
    control_button* const uo_3; // replay
    control_button* const uo_4; // stop replay
    control_button* const uo_7; // stop recording
    control_button* const uo_5; // choose the role

  protected:
    void mousemove(const platform::MouseMessage& message) override;
    void resizeEvent(QResizeEvent* event) override;
    int setpartstate(bool mst) override;
    bool ready_to_practise() const override { return !m_actpartid.isEmpty(); }
    bool learner_speaks() override;
    QString replay_sound() override;
    void lesson_loaded() override;

  private:
    void place_all(const partact_places& p);
    // Shows who speaks row m_currow; the role's id.
    std::optional<QString> show_speaker();
    bool learners_line(const std::optional<QString>& partid) const;
    void open_chooser();
    void page_clicked(const platform::PageClick& click) override;
};

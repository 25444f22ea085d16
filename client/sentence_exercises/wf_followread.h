#pragma once

#include "client/controls/control_button.h"
#include "client/sentence_exercises/control_singlefollowread.h"
#include "client/sentence_exercises/followread_layout.h"
#include "client/sentence_exercises/recording_practice_window.h"

#include <QRadioButton>

// The follow-read exercise inside the study client window. The page shows
// the lesson's sentences. In whole-text mode a practice plays each
// sentence's model sound with a reading mark moving through it, then records
// the learner repeating it until they stop the recording (button or F4), and
// goes on to the next; after the last sentence the learner's recordings can
// be replayed in order. In single-sentence mode (the mode it opens in) the
// panel covers the practice controls and works on the sentence the learner
// clicks in the page. Every step of the practice and the replay is started
// by an event of the wave control.
class wf_followread : public recording_practice_window {
    Q_OBJECT
  public:
    // Where the window's texts and its side page's captions stand in the
    // language files.
    static constexpr const char* language_section = "WFOLLOWREAD";

    wf_followread();

    void interfacechanged() override;
    void languagechanged() override;
    // Whole-text (true) or single-sentence mode (false).
    int setconstate(bool st);

    control_button* const cb_2;           // stop recording
    control_button* const cb_4;           // start practice
    control_button* const cb_5;           // stop practice
    control_button* const cb_6;           // replay
    control_button* const cb_3;           // stop replay
    QRadioButton* const rb_1;             // whole-text mode
    QRadioButton* const rb_2;             // single-sentence mode
    control_singlefollowread* const uo_1; // single-sentence panel

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void place_all(const followread_places& p);
    void page_clicked(const platform::PageClick& click) override;
};

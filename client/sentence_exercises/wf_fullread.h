#pragma once

#include "client/sentence_exercises/reading_highlighter.h"
#include "client/sentence_exercises/sentence_reading_window.h"

// The full-read exercise inside the study client window: the page shows the
// lesson's sentences with their role pictures, and on the side page's
// request the window plays every sentence's sound in turn while a reading
// mark runs through the sentence being read. Each next sentence is started
// by the wave control's end of playback; a sound the device gave up on ends
// the run.
class wf_fullread : public sentence_reading_window {
    Q_OBJECT
  public:
    // Where the window's texts and its side page's captions stand in the
    // language files.
    static constexpr const char* language_section = "WFULLREAD";

    wf_fullread();

    void interfacechanged() override;

    // Reading all: 1 started (maybe ended at once), 0 one is running.
    int r_replay();
    // The next sentence with a sound: 1 started, 0 none left (the run has
    // ended).
    int r_renext();
    int r_restop();

    int m_playrow = 0;     // the row being read (from 1; 0 before the first)
    bool m_isplay = false; // a run is under way
    reading_highlighter* const timing_1;

  private:
    void readstop();
};

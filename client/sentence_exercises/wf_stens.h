#pragma once

#include "client/sentence_exercises/reading_highlighter.h"
#include "client/sentence_exercises/sentence_reading_window.h"

// The sentence exercise inside the study client window: the page shows one
// sentence of the lesson at a time; the side page steps to the next or the
// previous one, each played as it is shown, and plays the current one again.
// The sound plays through the system sound call; the hidden wave control
// only holds it so that the reading mark knows its length.
class wf_stens : public sentence_reading_window {
    Q_OBJECT
  public:
    // Where the window's texts and its side page's captions stand in the
    // language files.
    static constexpr const char* language_section = "WSINGLESTENS";

    wf_stens();

    void interfacechanged() override;

    // Shows the row's sentence and plays it; nothing before the page is
    // there.
    void gotostens(int row);
    // One sentence on: 0 none follows (nothing moved), 1 moved, 2 moved onto
    // the last.
    int nextitem();
    // One sentence back: 0 none before (nothing moved), 1 moved, 2 moved
    // onto the first.
    int frontitem();
    // Plays the current sentence again with its reading mark; 1.
    int replay();

    int m_currow = 0; // the current sentence (from 1; 0 without a lesson)
    reading_highlighter* const timing_1;

  protected:
    void lesson_loaded() override;
};

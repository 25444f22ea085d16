/*
 * Shows one sentence at a time and plays its sound while a mark moves through the text. nextitem()
 * and frontitem() move m_currow, gotostens() brings that row up on the page, and replay() starts
 * the sound and timing_1 together.
 */
#include "client/sentence_exercises/wf_stens.h"

#include "client/app/globals.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/sentence_page.h"
#include "platform/widgets/sound.h"

// The highlighter asks for m_currow when it needs it, so it follows a change of row, and its steps
// reach the page as scripts.
wf_stens::wf_stens()
    : sentence_reading_window({.name = "wf_stens",
                               .section = language_section,
                               .mode = study_mode::stens,
                               .data_file = "singlestens.xml",
                               .page = "single_stens/index.html",
                               .role_images = false}),
      timing_1(new reading_highlighter(
          {.row = [this] { return m_currow; },
           .length = [this](int row) { return sentence_length(row); },
           .reset_at_end = true},
          {.action = [this](int row) { execscript(stens_action(row)); },
           .position = [this](int row, int position) { execscript(stens_position(row, position)); },
           .reset = [this](int row) { execscript(stens_reset(row)); }},
          this)) {}

void wf_stens::interfacechanged() {
    sentence_reading_window::interfacechanged();
    ole_1->setlinecolor(g_interfacebackcolor);
}

void wf_stens::lesson_loaded() {
    m_currow = 1;
    if (const QString sound = sound_of(m_currow); !sound.isEmpty())
        ole_1->OpenFile(sound);
}

void wf_stens::gotostens(int row) {
    if (!ole_2->page_loaded())
        return;
    execscript(QStringLiteral("GotoStens(%1);").arg(row));
    execscript(QStringLiteral("StensAction(%1);").arg(row));
    // ole_1 must have the new sound before replay(), which reads the mark's running time from it.
    if (const QString sound = sound_of(m_currow); !sound.isEmpty())
        ole_1->OpenFile(sound);
    replay();
}

// 0 means there was no further row, 2 that the last one is now reached, 1 otherwise. With three
// rows, going from 2 to 3 gives 2 and the next call 0.
int wf_stens::nextitem() {
    if (m_currow >= rows())
        return 0;
    gotostens(++m_currow);
    return m_currow == rows() ? 2 : 1;
}

int wf_stens::frontitem() {
    if (m_currow <= 1)
        return 0;
    gotostens(--m_currow);
    return m_currow == 1 ? 2 : 1;
}

int wf_stens::replay() {
    if (const QString sound = sound_of(m_currow); !sound.isEmpty()) {
        timing_1->stop();
        // The sound plays in the background and the call returns at once, so the mark starts along
        // with it.
        sndplaysounda(sound, snd_async);
        timing_1->start(ole_1->GetTimeCount());
    }
    return 1;
}

#include "moc_wf_stens.cpp"

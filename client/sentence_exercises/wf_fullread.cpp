#include "client/sentence_exercises/wf_fullread.h"

#include "client/app/globals.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/sentence_page.h"
#include "platform/widgets/runtime_color.h"

#include <QPalette>

wf_fullread::wf_fullread()
    : sentence_reading_window({.name = "wf_fullread",
                               .section = language_section,
                               .mode = study_mode::fullread,
                               .data_file = "aread.xml",
                               .page = "allread/index.html",
                               .role_images = true}),
      timing_1(new reading_highlighter(
          {.row = [this] { return m_playrow; },
           .length = [this](int row) { return sentence_length(row); }},
          {.action = [this](int row) { execscript(stens_action(row)); },
           .position = [this](int row, int position) { execscript(stens_position(row, position)); },
           // Only a run marks sentences, so only a run resets them: the end
           // of a stopped sound finds the run over and sends nothing.
           .reset =
               [this](int row) {
                   if (m_isplay)
                       execscript(stens_reset(row));
               }},
          this)) {
    connect(ole_1, &Sonarik::ReadStart, this,
            [this] { ole_1->setlinecolor(rgb_color(0, 180, 0)); });
    connect(ole_1, &Sonarik::ReadStop, this, &wf_fullread::readstop);
    connect(ole_1, &Sonarik::RecStart, this, [this] { ole_1->setlinecolor(rgb_color(255, 0, 0)); });
    set_unit_geometry(*this, {0, 0, 3246, 2200});
}

void wf_fullread::interfacechanged() {
    sentence_reading_window::interfacechanged();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, runtime_color(g_interfacebackcolor));
    setPalette(palette);
}

int wf_fullread::r_replay() {
    if (m_isplay)
        return 0;
    m_isplay = true;
    m_playrow = 0;
    r_renext();
    return 1;
}

int wf_fullread::r_renext() {
    if (start_next_row(m_playrow, [this] { return play_sound(sound_of(m_playrow), *timing_1); }))
        return 1;
    r_restop();
    return 0;
}

int wf_fullread::r_restop() {
    timing_1->stop();
    m_isplay = false;
    setpartstate(false);
    return 1;
}

void wf_fullread::readstop() {
    timing_1->stop();
    if (!m_isplay)
        return;
    // The wave control has beeped for a sound its device gave up on; the
    // sentences after it would only fail alike, each with its beep.
    if (ole_1->playback_failed())
        r_restop();
    else
        r_renext();
}

#include "moc_wf_fullread.cpp"

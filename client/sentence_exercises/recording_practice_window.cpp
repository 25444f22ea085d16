/*
 * Runs a practice and a replay through a lesson's rows as a chain of wave control events.
 * f_start() and r_replay() set their flag and start the first row; after that readstop() and
 * recstop() choose the next step from m_isrun and m_isplay until no row is left. m_currow holds
 * the place in the lesson, and timing_1 moves the reading mark while a sound plays.
 * attach_buttons() has to come before any step that switches or labels the buttons, since their
 * pointers are null until then.
 */
#include "client/sentence_exercises/recording_practice_window.h"

#include "client/app/settings.h"
#include "client/sentence_exercises/sentence_page.h"
#include "platform/widgets/runtime_color.h"

#include <QPalette>
#include <algorithm>
#include <iterator>

// The slider and the state label lie in front of the wave control; each
// window adds its own controls in front of them.
recording_practice_window::recording_practice_window(const kind& k)
    : sentence_lesson_window(k.lesson),
      htb_1(placed(new control_progressbar(this, {.ismouseselect = false}), "htb_1")),
      st_4(placed(new platform::StaticText(this), "st_4")),
      timing_1(new reading_highlighter(
          {.row = [this] { return m_currow; },
           .length = [this](int row) { return sentence_length(row); }},
          page_and_slider([this](const QString& script) { execscript(script); },
                          [this](int row) { return sentence_length(row); }, *htb_1),
          this)),
      timing_2(new QTimer(this)), recordings(QString::fromLatin1(k.lesson.mode)), m_kind(k) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, runtime_color(button_face_color));
    setPalette(palette);
    htb_1->hide();
    timing_2->setInterval(500);

    connect(ole_1, &Sonarik::ReadStart, this, &recording_practice_window::readstart);
    connect(ole_1, &Sonarik::ReadStop, this, &recording_practice_window::readstop);
    connect(ole_1, &Sonarik::RecStart, this, &recording_practice_window::recstart);
    connect(ole_1, &Sonarik::RecStop, this, &recording_practice_window::recstop);
    connect(timing_2, &QTimer::timeout, this, [this] {
        // Swaps the text between red and the label's own background colour, so that it vanishes
        // and returns every half second.
        st_4->set_textcolor(st_4->textcolor() == red_color ? st_4->backcolor() : red_color);
    });
}

control_button* recording_practice_window::push_button(QWidget* window, const char* name,
                                                       const QString& caption, bool enabled) {
    return placed(new control_button(window, {.button_text = caption,
                                              .button_enabled = enabled,
                                              .mouse_downx = 16,
                                              .mouse_upx = 10}),
                  name);
}

control_button* recording_practice_window::recording_stop_button(QWidget* window,
                                                                 const char* name) {
    return placed(new control_button(window, {.button_facehadle = QStringLiteral("tzrybut"),
                                              .button_text = QStringLiteral("停止录音"),
                                              .mouse_downx = 16,
                                              .mouse_downy = 12,
                                              .mouse_upx = 10,
                                              .mouse_upy = 8}),
                  name);
}

void recording_practice_window::place(QWidget& control, const UnitRect& rect) {
    set_unit_geometry(control, without_negative_size(rect));
}

// To be called once per window with all five buttons set; a second call would connect them again
// and run a step twice per click.
void recording_practice_window::attach_buttons(const practice_buttons& buttons) {
    m_buttons = buttons;
    connect(buttons.start, &control_button::mouseup, this, [this] { f_start(); });
    connect(buttons.stop, &control_button::mouseup, this, [this] { f_stop(); });
    connect(buttons.replay, &control_button::mouseup, this, [this] { r_replay(); });
    connect(buttons.restop, &control_button::mouseup, this, [this] { r_restop(); });
    connect(buttons.recstop, &control_button::mouseup, this,
            &recording_practice_window::stop_recording);
}

void recording_practice_window::open() {
    // Filled before the base class opens the window and emptied in closequery() after the base
    // class has had its turn, so it spans the whole time between.
    m_tools_hidden.emplace();
    sentence_lesson_window::open();
}

bool recording_practice_window::closequery() {
    recordings.remove(rows());
    sentence_lesson_window::closequery();
    m_tools_hidden.reset();
    return true;
}

void recording_practice_window::interfacechanged() {
    sentence_lesson_window::interfacechanged();
    htb_1->set_backcolor(white_color);
    htb_1->set_colors(rgb_color(0, 180, 0), m_kind.thumb_line, m_kind.thumb_fill);
}

void recording_practice_window::languagechanged() {
    m_buttons.start->settext(section_text(practice_text::start));
    m_buttons.stop->settext(section_text(practice_text::stop));
    m_buttons.replay->settext(section_text(practice_text::replay));
    m_buttons.restop->settext(section_text(practice_text::restop));
    m_buttons.recstop->settext(section_text(practice_text::recstop));
}

QString recording_practice_window::section_text(practice_text which) const {
    // The enumerator is the index into the keys: playing is 5 and finds "st_play". The build stops
    // when the two lists differ in length, provided save_failed stays last, but two swapped
    // entries would pass.
    static_assert(std::size(practice_text_keys) == std::size_t(practice_text::save_failed) + 1);
    return getlanguagevalue(m_lesson.section, practice_text_keys[std::size_t(which)]);
}

int recording_practice_window::setpartstate(bool mst) {
    st_4->setVisible(mst);
    ole_1->setVisible(mst);
    m_buttons.recstop->setVisible(mst);
    return sentence_lesson_window::setpartstate(mst);
}

int recording_practice_window::setplaytag(bool mshow) {
    htb_1->setVisible(mshow);
    return 1;
}

int recording_practice_window::f_start() {
    if (m_isrun || !ready_to_practise())
        return 0;
    m_buttons.replay->setenabled(false);
    m_buttons.restop->setenabled(false);
    setpartstate(true);
    // Row, flag and layout are set before f_next(), because with no row to start it calls f_end(),
    // and setting them afterwards would leave an ended practice marked as running.
    m_currow = 0;
    m_isrun = true;
    f_next();
    return 1;
}

int recording_practice_window::f_next() {
    // The callback reports whether the row has started. A learner's row counts as started once
    // f_rec() has asked for the recording, even if none opens; a model row only if its sound
    // plays.
    const bool started = start_next_row(m_currow, [this] {
        if (learner_speaks()) {
            f_rec();
            return true;
        }
        // Switched off before the sound is tried, as soundplay() does so only on success and
        // recording_missing() takes an enabled button for the learner's turn.
        m_buttons.recstop->setenabled(false);
        return soundplay(sound_of(m_currow));
    });
    if (started)
        return 1;
    m_buttons.replay->setenabled(true);
    f_end();
    return 0;
}

int recording_practice_window::f_stop() {
    // No end of a recording that never began will come to take the
    // sentence's recording mark off.
    if (recording_missing())
        timing_1->stop();
    return f_end();
}

int recording_practice_window::f_end() {
    // Cleared before the layout changes, so that a ReadStop or RecStop arriving from here on
    // starts no further row of the practice.
    m_isrun = false;
    setpartstate(false);
    return 1;
}

bool recording_practice_window::soundplay(const QString& sound) {
    if (!play_sound(sound, *timing_1))
        return false;
    m_buttons.recstop->setenabled(false);
    return true;
}

void recording_practice_window::f_rec() {
    // Enabled whether or not a recording opens: the button being on without an open recording is
    // the state recording_missing() looks for.
    m_buttons.recstop->setenabled(true);
    execscript(stens_action_rec(m_currow));
    record_learner(*ole_1);
}

int recording_practice_window::r_replay() {
    if (m_isrun)
        return -1;
    if (m_isplay)
        return 0;
    // r_restop() undoes these switches. They are made before r_renext(), since a replay that finds
    // no sound runs r_restop() inside that call and would otherwise be left with its buttons
    // locked.
    m_buttons.start->setenabled(false);
    m_buttons.stop->setenabled(false);
    if (m_kind.replay_locks_itself)
        m_buttons.replay->setenabled(false);
    m_buttons.restop->setenabled(true);
    m_isplay = true;
    m_currow = 0;
    // A replay that ended within its first step leaves the idle layout.
    if (r_renext() == 1)
        setpartstate(true);
    return 1;
}

QString recording_practice_window::replay_sound() {
    return recordings.exists(m_currow) ? recordings.path(m_currow) : QString();
}

int recording_practice_window::r_renext() {
    if (start_next_row(m_currow, [this] { return soundplay(replay_sound()); }))
        return 1;
    r_restop();
    return 0;
}

int recording_practice_window::r_restop() {
    timing_1->stop();
    m_buttons.replay->setenabled(true);
    m_buttons.restop->setenabled(false);
    m_buttons.start->setenabled(true);
    m_buttons.stop->setenabled(true);
    m_isplay = false;
    setpartstate(false);
    return 1;
}

void recording_practice_window::readstart() {
    st_4->set_textcolor(m_kind.play_color);
    st_4->set_text(section_text(practice_text::playing));
    setplaytag(true);
    // recstart() turns the line red, so the green is set again for each sound.
    ole_1->setlinecolor(rgb_color(0, 180, 0));
}

void recording_practice_window::readstop() {
    // Comes before the next step because stop() resets the row m_currow names at that moment.
    // After f_next() has moved from row 1 to row 2, it would stop the new mark and leave row 1
    // marked.
    timing_1->stop();
    setplaytag(false);
    st_4->set_text(QString());
    // With repeat_after_model the row stays the same and recstop() moves on after the learner's
    // turn. With neither flag set, the sound belonged to no run and nothing follows.
    if (m_isrun) {
        if (m_kind.repeat_after_model)
            f_rec();
        else
            f_next();
    } else if (m_isplay) {
        r_renext();
    }
}

bool recording_practice_window::recording_missing() const {
    return m_isrun && !ole_1->recording() && m_buttons.recstop->button_enabled;
}

void recording_practice_window::stop_recording() {
    // Without an input device no recording is open and no end of one can
    // come: the learner's stop then ends the turn itself, so that the
    // practice goes on. A recording still on its way ends with its RecStop.
    if (recording_missing()) {
        timing_1->stop();
        show_notice(*st_4, section_text(practice_text::no_recording));
        f_next();
        return;
    }
    // Nothing advances here: the RecStop that follows leads to recstop(), which takes the next
    // step, and a call of f_next() here as well would skip a row.
    ole_1->RECstop();
}

void recording_practice_window::recstart() {
    // The text starts out red, so the first tick of timing_2 hides it.
    st_4->set_textcolor(red_color);
    st_4->set_text(section_text(practice_text::recording));
    timing_2->start();
    ole_1->setlinecolor(red_color);
}

void recording_practice_window::recstop() {
    // The recording mark was set by the page call in f_rec(), not by timing_1. stop() still takes
    // it off, because timing_1 keeps the default reset_when_idle.
    timing_1->stop();
    timing_2->stop();
    st_4->set_text(QString());
    // After f_stop() or f_end() the recording is neither saved nor followed by another row.
    if (!m_isrun)
        return;
    // A recording stopped before its input was ready heard nothing.
    if (ole_1->GetTimeCount() > 0 && !recordings.save(*ole_1, m_currow))
        show_notice(*st_4, section_text(practice_text::save_failed));
    // Only now may m_currow move on, as the save above files the recording under it. A failed save
    // shows its notice and the practice continues.
    f_next();
}

#include "moc_recording_practice_window.cpp"

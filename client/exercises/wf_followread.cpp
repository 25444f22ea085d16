/*
 * Runs a listen-and-repeat practice over the lesson's sentences, each step started by a signal of
 * the wave control. f_start resets m_currow and f_next plays the next model sound; its end leads
 * through readstop to f_rec, and the end of the recording leads through recstop, which saves it,
 * back to f_next. A replay walks the same rows with r_renext, going from one sound straight to the
 * next. The handlers are shared, and m_isrun and m_isplay tell them which of the two is under way.
 * open must set the file paths before setlessondir loads the rows.
 */
#include "client/exercises/wf_followread.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/exercises/exercise_mode.h"
#include "client/exercises/followread_layout.h"
#include "client/exercises/sentence_lesson.h"
#include "client/exercises/sentence_page.h"
#include "client/study/lesson_files.h"
#include "platform/interface_font.h"
#include "platform/runtime_color.h"
#include "platform/runtime_error.h"

#include <QFile>
#include <QPalette>
#include <QShortcut>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr long white = rgb_color(255, 255, 255);
constexpr long red = rgb_color(255, 0, 0);

// Returns the control it has named, so that a member can be made and named within the
// constructor's initializer list.
template <class C> C* placed(C* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

control_button* push_button(QWidget* window, const char* name, const QString& caption,
                            bool enabled) {
    return placed(new control_button(window, {.button_text = caption,
                                              .button_enabled = enabled,
                                              .mouse_downx = 16,
                                              .mouse_upx = 10}),
                  name);
}

QFont bold_tahoma() {
    QFont font = interface_font(9);
    font.setBold(true);
    return font;
}

QRadioButton* mode_switch(QWidget* window, const char* name, const QString& caption) {
    auto* button = placed(new QRadioButton(caption, window), name);
    button->setFont(bold_tahoma());
    return button;
}

// A layout for a very small window can come out with negative sizes; these become 0, while the
// position is kept as it is.
void place(QWidget& control, const UnitRect& rect) {
    set_unit_geometry(control, {rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)});
}

// Reads back where the controls stand now, as the starting point for the next layout. A control
// that is moved by the layout has to appear both here and in place_all, or the two disagree about
// where it is.
followread_places places_now(const wf_followread& w) {
    return {.uo_face = unit_geometry(*w.uo_face),
            .ole_2 = unit_geometry(*w.ole_2),
            .rb_1 = unit_geometry(*w.rb_1),
            .rb_2 = unit_geometry(*w.rb_2),
            .cb_4 = unit_geometry(*w.cb_4),
            .cb_5 = unit_geometry(*w.cb_5),
            .cb_6 = unit_geometry(*w.cb_6),
            .cb_3 = unit_geometry(*w.cb_3),
            .ole_1 = unit_geometry(*w.ole_1),
            .htb_1 = unit_geometry(*w.htb_1),
            .cb_2 = unit_geometry(*w.cb_2),
            .st_4 = unit_geometry(*w.st_4),
            .uo_1 = unit_geometry(*w.uo_1)};
}

void place_all(wf_followread& w, const followread_places& p) {
    const std::pair<QWidget*, UnitRect> rows[] = {
        {w.uo_face, p.uo_face}, {w.ole_2, p.ole_2}, {w.rb_1, p.rb_1}, {w.rb_2, p.rb_2},
        {w.cb_4, p.cb_4},       {w.cb_5, p.cb_5},   {w.cb_6, p.cb_6}, {w.cb_3, p.cb_3},
        {w.ole_1, p.ole_1},     {w.htb_1, p.htb_1}, {w.cb_2, p.cb_2}, {w.st_4, p.st_4},
        {w.uo_1, p.uo_1}};
    for (const auto& [control, rect] : rows)
        place(*control, rect);
}

} // namespace

// Controls are made back to front: the frame lies behind everything, the
// wave control and the panel in front.
wf_followread::wf_followread()
    : uo_face(placed(new control_interface(this, QStringLiteral("stdyqwgd")), "uo_face")),
      ole_2(placed(new platform::LessonPageView(this), "ole_2")),
      ole_1(placed(new Sonarik(this, exercise_wave_devices()), "ole_1")),
      htb_1(placed(new control_progressbar(this, {.ismouseselect = false}), "htb_1")),
      st_4(placed(new platform::StaticText(this), "st_4")),
      cb_2(placed(new control_button(this, {.button_facehadle = QStringLiteral("tzrybut"),
                                            .button_text = QStringLiteral("停止录音"),
                                            .mouse_downx = 16,
                                            .mouse_downy = 12,
                                            .mouse_upx = 10,
                                            .mouse_upy = 8}),
                  "cb_2")),
      cb_4(push_button(this, "cb_4", QStringLiteral("开始"), true)),
      cb_5(push_button(this, "cb_5", QStringLiteral("停止"), true)),
      cb_6(push_button(this, "cb_6", QStringLiteral("全程回放"), false)),
      cb_3(push_button(this, "cb_3", QStringLiteral("停止回放"), false)),
      rb_1(mode_switch(this, "rb_1", QStringLiteral("全文跟读"))),
      rb_2(mode_switch(this, "rb_2", QStringLiteral("单句模式"))),
      uo_1(placed(new control_singlefollowread(this), "uo_1")),
      timing_1(new reading_highlighter(
          {.row = [this] { return m_currow; },
           .length = [this](int row) { return sentence_length(row); }},
          page_and_slider([this](const QString& script) { execscript(script); },
                          [this](int row) { return sentence_length(row); }, *htb_1),
          this)),
      timing_2(new QTimer(this)), recordings(QStringLiteral("followread")) {
    setObjectName(QStringLiteral("wf_followread"));
    make_child_window();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, runtime_color(button_face_color));
    setPalette(palette);
    setAutoFillBackground(true);
    // The highlighter's callback looks execscript up at the moment of each call, so it may be made
    // before this assignment, and a function put in later receives the reading marks too.
    execscript = [this](const QString& script) { ole_2->run_page_script(script); };
    // The designed places must be set before the first resize is handled, because resizeEvent
    // works out new places from the current ones.
    place_all(*this, designed_followread_places());
    st_4->setFont(bold_tahoma());
    st_4->set_textcolor(red);
    st_4->set_backcolor(white);
    htb_1->hide();
    // setChecked does not emit clicked, so this only sets the mark and setconstate does not run.
    // The panel is already in view as the mode requires.
    rb_2->setChecked(true);
    ole_1->raise();
    // Raised after the wave control, so that the panel ends up on top and covers it in
    // single-sentence mode.
    uo_1->raise();
    timing_2->setInterval(500);
    setTabOrder(rb_1, rb_2);

    connect(cb_4, &control_button::mouseup, this, [this] { f_start(); });
    connect(cb_5, &control_button::mouseup, this, [this] { f_stop(); });
    connect(cb_6, &control_button::mouseup, this, [this] { r_replay(); });
    connect(cb_3, &control_button::mouseup, this, [this] { r_restop(); });
    connect(cb_2, &control_button::mouseup, this, &wf_followread::stop_recording);
    // Connected to clicked and not to toggled: setconstate calls setChecked itself and would
    // otherwise be entered again from within.
    connect(rb_1, &QRadioButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("wf_followread.rb_1.clicked"),
                             [this] { setconstate(true); });
    });
    connect(rb_2, &QRadioButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("wf_followread.rb_2.clicked"),
                             [this] { setconstate(false); });
    });
    connect(ole_1, &Sonarik::ReadStart, this, &wf_followread::readstart);
    connect(ole_1, &Sonarik::ReadStop, this, &wf_followread::readstop);
    connect(ole_1, &Sonarik::RecStart, this, &wf_followread::recstart);
    connect(ole_1, &Sonarik::RecStop, this, &wf_followread::recstop);
    // Blinks by swapping the text colour between red and the label's own background, which hides
    // the text without clearing it. At 500 ms a tick, one full blink takes a second. Any colour
    // other than red becomes red at the next tick.
    connect(timing_2, &QTimer::timeout, this,
            [this] { st_4->set_textcolor(st_4->textcolor() == red ? st_4->backcolor() : red); });
    connect(ole_2, &platform::LessonPageView::document_complete, this,
            [this] { m_isdocreadfinished = true; });
    connect(ole_2, &platform::LessonPageView::clicked, this, &wf_followread::page_clicked);
    // F4 stops a recording as the button does, wherever the keyboard is in
    // the window, the page included.
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, this, [this] {
        // Sends the button's own signal, so key and button share one path. soundplay disables
        // cb_2, which makes F4 do nothing while a sound plays.
        if (cb_2->button_enabled)
            emit cb_2->mouseup();
    });
    set_unit_geometry(*this, {0, 0, 3323, 2356});
}

void wf_followread::open() {
    interfacechanged();
    languagechanged();
    // Kept until closequery, which hands it back to restore the study tools as they were found.
    m_studytemptoolvisible = hide_study_tools();
    // Without a user's temporary folder there is no page data file: the
    // lesson is then refused with a notice rather than written elsewhere.
    if (const QString temp = getworkpath(QStringLiteral("curuser.temp")); !temp.isEmpty())
        m_tempxmlfilename = temp + QStringLiteral("fread.xml");
    m_prshtmlfilename =
        getworkpath(QStringLiteral("xmlparse")) + QStringLiteral("followread/index.html");
    setpartstate(false);
    show_study_side_page(QStringLiteral("followread"));
}

bool wf_followread::closequery() {
    // The recordings are kept by row number, so the count of rows tells how many there can be;
    // dw_1 must still hold the lesson here.
    recordings.remove(int(dw_1.size()));
    if (!m_tempxmlfilename.isEmpty())
        QFile::remove(m_tempxmlfilename);
    show_study_side_page(QString());
    restore_study_tools(m_studytemptoolvisible);
    return true;
}

int wf_followread::setlessondir(const QString& m_lessondir) {
    if (!m_curlessondir.isEmpty())
        return 1;
    m_curlessondir = m_lessondir;
    return load_sentence_lesson(*ole_2, m_curlessondir,
                                {.page_template = m_prshtmlfilename,
                                 .data_file = m_tempxmlfilename,
                                 .role_images = true,
                                 .section = "WFOLLOWREAD"},
                                dw_1, m_lenlist);
}

void wf_followread::interfacechanged() {
    uo_face->interfacechanged();
    uo_1->setbackcolor(rgb_color(144, 179, 218), rgb_color(90, 93, 101));
    ole_1->SetBackWearColor(white, white);
    htb_1->set_backcolor(white);
    htb_1->set_colors(rgb_color(0, 180, 0), rgb_color(0, 180, 0), rgb_color(0, 100, 0));
}

// Replaces the captions given in the constructor. The state label is left alone: its text is
// fetched anew when the next sound or recording starts.
void wf_followread::languagechanged() {
    cb_4->settext(getlanguagevalue("WFOLLOWREAD", "cb_start"));
    cb_5->settext(getlanguagevalue("WFOLLOWREAD", "cb_stop"));
    cb_6->settext(getlanguagevalue("WFOLLOWREAD", "cb_replay"));
    cb_3->settext(getlanguagevalue("WFOLLOWREAD", "cb_restop"));
    cb_2->settext(getlanguagevalue("WFOLLOWREAD", "cb_recstop"));
    rb_1->setText(getlanguagevalue("WFOLLOWREAD", "rb_fullmode"));
    rb_2->setText(getlanguagevalue("WFOLLOWREAD", "rb_singlemode"));
    uo_1->languagechanged();
}

// Shows or hides the controls of a running practice or replay. Hiding also stops the wave control,
// which may report the stop through readstop or recstop; f_end and r_restop therefore clear their
// flag before they call this, so that such a report does not start another step.
int wf_followread::setpartstate(bool mst) {
    st_4->setVisible(mst);
    ole_1->setVisible(mst);
    cb_2->setVisible(mst);
    if (!mst) {
        ole_1->stop();
        ole_1->RECstop();
    }
    return 1;
}

int wf_followread::setplaytag(bool mshow) {
    htb_1->setVisible(mshow);
    return 1;
}

int wf_followread::f_start() {
    if (m_isrun)
        return 0;
    cb_6->setenabled(false);
    cb_3->setenabled(false);
    setpartstate(true);
    m_currow = 0;
    // Set before f_next, which may find no playable row and end the practice at once. Set
    // afterwards, it would undo the false from f_end and leave a practice marked as running with
    // nothing to move it on. f_start returns 1 in that case too.
    m_isrun = true;
    f_next();
    return 1;
}

int wf_followread::f_next() {
    // Rows without a model sound are passed over: nothing plays or is
    // recorded for them, and the page does not mark them.
    while (m_currow + 1 <= int(dw_1.size())) {
        // The row moves on before it is tried, so m_currow names the row in hand while its sound
        // plays and its recording is made. With three rows and no sound for the second, it goes
        // from 1 through 2 to 3; the call after that finds 4 past the end.
        ++m_currow;
        const QString sound = sentence_sound(m_curlessondir, dw_1[m_currow - 1]);
        // A sound that cannot be opened counts as missing, so that the
        // practice never waits for a playback that cannot end.
        if (!sound.isEmpty() && ole_1->OpenFile(sound) == 1) {
            soundplay();
            return 1;
        }
    }
    // Replay is offered only here, once the rows have run out. f_stop skips this line, so a
    // practice broken off early leaves the button disabled.
    cb_6->setenabled(true);
    f_end();
    return 0;
}

int wf_followread::f_stop() {
    return f_end();
}

int wf_followread::f_end() {
    m_isrun = false;
    setpartstate(false);
    return 1;
}

int wf_followread::soundplay() {
    // The length comes from the file just opened, so OpenFile must have succeeded before this. The
    // mark is started first and the sound directly after it.
    timing_1->start(ole_1->GetTimeCount());
    ole_1->play();
    // While a sound plays there is nothing to stop. If the button were enabled, stop_recording
    // could find m_recstarted still false from before the first recording and skip the learner's
    // turn.
    cb_2->setenabled(false);
    return 1;
}

void wf_followread::f_rec() {
    // Cleared before the recording is asked for, so that a start reported during record_learner is
    // not wiped out again.
    m_recstarted = false;
    execscript(stens_action_rec(m_currow));
    record_learner(*ole_1);
    // Enabled whether or not a recording has begun, because without an input device this button is
    // the only way on to the next row.
    cb_2->setenabled(true);
}

int wf_followread::r_replay() {
    if (m_isrun)
        return -1;
    if (m_isplay)
        return 0;
    cb_4->setenabled(false);
    // The stop button of the practice has to be off during a replay: f_end would stop the sound
    // but leave m_isplay set, and readstop would then go on to the next recording.
    cb_5->setenabled(false);
    cb_3->setenabled(true);
    m_isplay = true;
    m_currow = 0;
    // A replay that ended within its first step leaves the idle layout.
    if (r_renext() == 1)
        setpartstate(true);
    return 1;
}

int wf_followread::r_renext() {
    while (m_currow + 1 <= int(dw_1.size())) {
        ++m_currow;
        // Rows the learner did not record are passed over. With recordings for rows 1 and 3 only,
        // the replay goes from 1 to 3 and then ends.
        if (recordings.exists(m_currow) && ole_1->OpenFile(recordings.path(m_currow)) == 1) {
            soundplay();
            return 1;
        }
    }
    r_restop();
    return 0;
}

// Ends a replay both when the rows run out and when the learner or a change of mode stops it. The
// replay button is enabled again, so the same recordings can be heard once more.
int wf_followread::r_restop() {
    timing_1->stop();
    cb_6->setenabled(true);
    cb_3->setenabled(false);
    cb_4->setenabled(true);
    cb_5->setenabled(true);
    m_isplay = false;
    setpartstate(false);
    return 1;
}

int wf_followread::setconstate(bool st) {
    // Whole-text mode only uncovers the practice controls; nothing starts until the learner
    // presses the start button.
    if (st) {
        uo_1->hide();
        rb_1->setChecked(true);
        return 1;
    }
    // Called without asking whether a practice runs: with none running, it just sets the idle
    // layout again.
    f_stop();
    // Single-sentence mode ends a replay too, so that nothing plays on
    // behind the panel.
    if (m_isplay)
        r_restop();
    uo_1->show();
    uo_1->raise();
    rb_2->setChecked(true);
    return 1;
}

int wf_followread::setcontentstate(const QString& strtype, const QString& strstate) {
    if (const QString call = display_switch_call(strtype, strstate); !call.isEmpty())
        execscript(call);
    return 1;
}

void wf_followread::readstart() {
    st_4->set_textcolor(rgb_color(0, 200, 0));
    st_4->set_text(getlanguagevalue("WFOLLOWREAD", "st_play"));
    setplaytag(true);
    ole_1->setlinecolor(rgb_color(0, 180, 0));
}

void wf_followread::readstop() {
    timing_1->stop();
    setplaytag(false);
    st_4->set_text(QString());
    // After a model sound, the same row is recorded; after a replayed recording, the next one is
    // sought. With both flags false the sound was cut short by a stop, and nothing follows.
    if (m_isrun)
        f_rec();
    else if (m_isplay)
        r_renext();
}

void wf_followread::stop_recording() {
    // Without an input device no recording starts and no end of one can
    // come: the learner's stop then ends the turn itself, so that the
    // practice goes on.
    if (m_isrun && !m_recstarted && cb_2->button_enabled) {
        timing_1->stop();
        notice(getlanguagevalue("WFOLLOWREAD", "msg_norecording"));
        f_next();
        return;
    }
    // The usual way: the stop is reported through recstop, which saves the recording and calls
    // f_next, so f_next must not be called here as well.
    ole_1->RECstop();
}

void wf_followread::notice(const QString& text) {
    QToolTip::showText(st_4->mapToGlobal(QPoint(0, 0)), text, st_4, {}, 4000);
}

void wf_followread::recstart() {
    m_recstarted = true;
    st_4->set_textcolor(red);
    st_4->set_text(getlanguagevalue("WFOLLOWREAD", "st_rec"));
    timing_2->start();
    ole_1->setlinecolor(red);
}

void wf_followread::recstop() {
    timing_1->stop();
    timing_2->stop();
    // Clearing the text after the blink timer has stopped leaves nothing on show, whichever of the
    // two colours the last tick chose.
    st_4->set_text(QString());
    // f_end has already cleared m_isrun when the practice is stopped in the middle of a recording,
    // so that unfinished recording is not saved.
    if (!m_isrun)
        return;
    // Saved before f_next, which changes m_currow and with it the row the recording is kept under.
    // A failed save gives a notice but does not hold up the practice.
    if (!recordings.save(*ole_1, m_currow))
        notice(getlanguagevalue("WFOLLOWREAD", "msg_savefail"));
    f_next();
}

int wf_followread::sentence_length(int row) const {
    return row >= 1 && row <= int(m_lenlist.size()) ? m_lenlist[row - 1] : 0;
}

void wf_followread::page_clicked(const platform::PageClick& click) {
    if (!m_isdocreadfinished)
        return;
    if (click.selection == u"None" || click.selection == u"Text")
        pass_selected_text(click.text);
    // A result of 0 means that no sentence was clicked. The panel is given the sentence in
    // whole-text mode too, while it is hidden, so it has the last one clicked when it is shown.
    if (const int row = clicked_sentence(click, int(dw_1.size())))
        uo_1->setinfo(lesson_file(m_curlessondir, dw_1[row - 1].m_soundfile.value_or(QString())),
                      dw_1[row - 1].m_chinese.value_or(QString()));
}

void wf_followread::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wf_followread.resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        // Starts from the present places, so each resize builds on the result of the one before
        // it.
        place_all(*this, lay_out_followread(places_now(*this), window.width, window.height));
    });
}

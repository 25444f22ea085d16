/*
 * Lets the learner read one role of a dialogue while the other roles are played from their sounds.
 * setlessondir loads the sentences and roles and selects the first role. f_start then begins a run
 * in which f_next takes the rows in order and either records the learner or plays the line;
 * readstop and recstop both lead back to it. A replay goes through the rows with r_renext, putting
 * the learner's recordings in place of their lines. m_isrun and m_isplay keep the shared handlers
 * apart, and each is cleared before the wave control is stopped.
 */
#include "client/exercises/wf_partact.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/exercises/exercise_mode.h"
#include "client/exercises/partact_layout.h"
#include "client/exercises/sentence_page.h"
#include "client/exercises/sentence_page_data.h"
#include "client/exercises/wf_partact_select.h"
#include "platform/interface_font.h"
#include "platform/message_box.h"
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
constexpr long grey = rgb_color(128, 128, 128);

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

platform::StaticText* label(QWidget* window, const char* name, const QString& text, int points) {
    auto* control = placed(new platform::StaticText(window), name);
    control->setFont(interface_font(points));
    control->set_text(text);
    return control;
}

// The white background is more than looks for st_4: the blink timer hides its text by giving it
// the background colour.
platform::StaticText* grey_label(QWidget* window, const char* name, const QString& text) {
    auto* control = label(window, name, text, 8);
    control->set_textcolor(grey);
    control->set_backcolor(white);
    return control;
}

// Sizes below 0, which a layout can produce in a very small window, are raised to 0 before they
// reach the control.
void place(QWidget& control, const UnitRect& rect) {
    set_unit_geometry(control, {rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)});
}

// Shows the picture when there is one, else hides it.
void show_picture(platform::PictureControl& picture, const QString& path) {
    picture.set_picturename(path);
    picture.setVisible(!path.isEmpty());
}

// The present places, from which the next layout is reckoned. It has to name the same controls as
// place_all, so that what the layout moves is also what it later reads back.
partact_places places_now(const wf_partact& w) {
    return {.uo_face = unit_geometry(*w.uo_face),
            .ole_2 = unit_geometry(*w.ole_2),
            .ole_1 = unit_geometry(*w.ole_1),
            .htb_1 = unit_geometry(*w.htb_1),
            .uo_2 = unit_geometry(*w.uo_2),
            .uo_1 = unit_geometry(*w.uo_1),
            .uo_3 = unit_geometry(*w.uo_3),
            .uo_4 = unit_geometry(*w.uo_4),
            .uo_7 = unit_geometry(*w.uo_7),
            .st_4 = unit_geometry(*w.st_4),
            .uo_5 = unit_geometry(*w.uo_5),
            .p_1 = unit_geometry(*w.p_1),
            .st_1 = unit_geometry(*w.st_1),
            .p_2 = unit_geometry(*w.p_2),
            .st_name = unit_geometry(*w.st_name)};
}

void place_all(wf_partact& w, const partact_places& p) {
    const std::pair<QWidget*, UnitRect> rows[] = {
        {w.uo_face, p.uo_face}, {w.ole_2, p.ole_2}, {w.ole_1, p.ole_1},    {w.htb_1, p.htb_1},
        {w.uo_2, p.uo_2},       {w.uo_1, p.uo_1},   {w.uo_3, p.uo_3},      {w.uo_4, p.uo_4},
        {w.uo_7, p.uo_7},       {w.st_4, p.st_4},   {w.uo_5, p.uo_5},      {w.p_1, p.p_1},
        {w.st_1, p.st_1},       {w.p_2, p.p_2},     {w.st_name, p.st_name}};
    for (const auto& [control, rect] : rows)
        place(*control, rect);
}

} // namespace

// Controls are made back to front: the frame lies behind everything.
wf_partact::wf_partact()
    : uo_face(placed(new control_interface(this, QStringLiteral("stdyjsby")), "uo_face")),
      ole_2(placed(new platform::LessonPageView(this), "ole_2")),
      ole_1(placed(new Sonarik(this, exercise_wave_devices()), "ole_1")),
      htb_1(placed(new control_progressbar(this, {.ismouseselect = false}), "htb_1")),
      p_1(placed(new platform::PictureControl(this), "p_1")),
      st_1(grey_label(this, "st_1", QStringLiteral("-"))),
      p_2(placed(new platform::PictureControl(this), "p_2")),
      st_name(label(this, "st_name", QStringLiteral("none"), 9)),
      st_4(grey_label(this, "st_4", QString())),
      uo_2(push_button(this, "uo_2", QStringLiteral("开始"), true)),
      uo_1(push_button(this, "uo_1", QStringLiteral("停止"), true)),
      uo_3(push_button(this, "uo_3", QStringLiteral("全程回放"), false)),
      uo_4(push_button(this, "uo_4", QStringLiteral("停止回放"), false)),
      uo_7(placed(new control_button(this, {.button_facehadle = QStringLiteral("tzrybut"),
                                            .button_text = QStringLiteral("停止录音"),
                                            .mouse_downx = 16,
                                            .mouse_downy = 12,
                                            .mouse_upx = 10,
                                            .mouse_upy = 8}),
                  "uo_7")),
      uo_5(push_button(this, "uo_5", QStringLiteral("Select.."), true)),
      timing_1(new reading_highlighter(
          {.row = [this] { return m_currow; },
           .length = [this](int row) { return sentence_length(row); }},
          page_and_slider([this](const QString& script) { execscript(script); },
                          [this](int row) { return sentence_length(row); }, *htb_1),
          this)),
      timing_2(new QTimer(this)), recordings(QStringLiteral("partact")) {
    setObjectName(QStringLiteral("wf_partact"));
    make_child_window();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, runtime_color(button_face_color));
    setPalette(palette);
    setAutoFillBackground(true);
    // timing_1 was given a callback that reads execscript when called, so it needs no value before
    // this point and follows a later replacement.
    execscript = [this](const QString& script) { ole_2->run_page_script(script); };
    // Gives the controls the places that the first layout starts from; resizeEvent has no others
    // to work with.
    place_all(*this, designed_partact_places());
    htb_1->hide();
    p_2->hide();
    timing_2->setInterval(500);

    connect(uo_2, &control_button::mouseup, this, [this] { f_start(); });
    connect(uo_1, &control_button::mouseup, this, [this] { f_stop(); });
    connect(uo_3, &control_button::mouseup, this, [this] { r_replay(); });
    connect(uo_4, &control_button::mouseup, this, [this] { r_restop(); });
    connect(uo_7, &control_button::mouseup, this, &wf_partact::stop_recording);
    connect(uo_5, &control_button::mouseup, this, &wf_partact::open_chooser);
    connect(ole_1, &Sonarik::ReadStart, this, &wf_partact::readstart);
    connect(ole_1, &Sonarik::ReadStop, this, &wf_partact::readstop);
    connect(ole_1, &Sonarik::RecStart, this, &wf_partact::recstart);
    connect(ole_1, &Sonarik::RecStop, this, &wf_partact::recstop);
    // Each tick swaps red with the background colour, so the recording text comes and goes about
    // once a second. recstop ends it.
    connect(timing_2, &QTimer::timeout, this,
            [this] { st_4->set_textcolor(st_4->textcolor() == red ? st_4->backcolor() : red); });
    connect(ole_2, &platform::LessonPageView::document_complete, this,
            [this] { m_isdocreadfinished = true; });
    connect(ole_2, &platform::LessonPageView::clicked, this, &wf_partact::page_clicked);
    // Enter stops a recording as the button does, wherever the keyboard is
    // in the window, the page included.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt tells the main Return key from the Enter key of the number pad, so each needs a
        // shortcut of its own.
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            // Being enabled is not enough here: after a run that ended on the learner's line the
            // button is hidden but still enabled, and the keys must then do nothing.
            if (uo_7->button_enabled && uo_7->isVisible())
                emit uo_7->mouseup();
        });
    }
    set_unit_geometry(*this, {0, 0, 3374, 2200});
}

void wf_partact::open() {
    interfacechanged();
    languagechanged();
    m_studytemptoolvisible = hide_study_tools();
    // Without a user's temporary folder there is no page data file: the
    // lesson is then refused with a notice rather than written elsewhere.
    if (const QString temp = getworkpath(QStringLiteral("curuser.temp")); !temp.isEmpty())
        m_tempxmlfilename = temp + QStringLiteral("tread.xml");
    m_prshtmlfilename =
        getworkpath(QStringLiteral("xmlparse")) + QStringLiteral("actread/index.html");
    // This also enables the role button, so it has to come before setlessondir, which disables
    // that button for a lesson without roles.
    setpartstate(false);
    show_study_side_page(QStringLiteral("partact"));
}

bool wf_partact::closequery() {
    // Takes the number of rows because recordings are kept by row; dw_1 must not be emptied before
    // this.
    recordings.remove(int(dw_1.size()));
    if (!m_tempxmlfilename.isEmpty())
        QFile::remove(m_tempxmlfilename);
    // The chooser only serves this window's lesson.
    if (wf_partact_select* chooser = global_window<wf_partact_select>())
        chooser->close();
    show_study_side_page(QString());
    restore_study_tools(m_studytemptoolvisible);
    return true;
}

int wf_partact::setlessondir(const QString& m_lessondir) {
    if (!m_curlessondir.isEmpty())
        return 1;
    // Stored before anything is read. A second call therefore returns 1 at once, and the rows and
    // roles are read no more than once.
    m_curlessondir = m_lessondir;
    dw_1 = read_lesson_sentences(m_curlessondir);
    if (dw_1.empty())
        return 0;
    const std::vector<page_sentence> page =
        page_sentences(m_curlessondir, dw_1, {},
                       {.traditional = study_content_shown(QStringLiteral("jianfanhuhuan"))});
    // The data file has to be written before the page is shown, since show_sentence_page is given
    // its path. On failure the roles are not read and no role is selected, so f_start refuses to
    // run.
    if (!write_sentence_page(m_tempxmlfilename, page)) {
        message_box(QStringLiteral("error"), getlanguagevalue("WPARTACT", "msg_pagefail"),
                    MessageIcon::StopSign);
        return -1;
    }
    m_lenlist.clear();
    // The lengths come from the text written for the page and not from dw_1, so that the reading
    // mark counts the same characters as the learner sees.
    for (const page_sentence& sentence : page)
        m_lenlist.push_back(int(sentence.stext.size()));
    show_sentence_page(*ole_2, m_curlessondir, m_prshtmlfilename, m_tempxmlfilename);
    dw_2 = read_lesson_roles(m_curlessondir);
    if (dw_2.empty()) {
        // Without roles there is no line for the learner to read, so choosing, starting and
        // stopping are switched off.
        for (control_button* button : {uo_5, uo_2, uo_1})
            button->setenabled(false);
    } else {
        // A lesson opens with its first role selected. If that role has no id, the empty text is
        // looked up like any other id.
        selectpartid(dw_2.front().m_partid.value_or(QString()));
    }
    return 1;
}

void wf_partact::interfacechanged() {
    uo_face->interfacechanged();
    st_name->set_backcolor(rgb_color(144, 179, 218));
    ole_1->SetBackWearColor(white, white);
    htb_1->set_backcolor(white);
    htb_1->set_colors(rgb_color(0, 180, 0), rgb_color(0, 180, 0), rgb_color(0, 100, 0));
}

void wf_partact::languagechanged() {
    uo_2->settext(getlanguagevalue("WPARTACT", "cb_start"));
    uo_1->settext(getlanguagevalue("WPARTACT", "cb_stop"));
    uo_3->settext(getlanguagevalue("WPARTACT", "cb_replay"));
    uo_4->settext(getlanguagevalue("WPARTACT", "cb_restop"));
    uo_7->settext(getlanguagevalue("WPARTACT", "cb_recstop"));
    uo_5->settext(getlanguagevalue("WPARTACT", "st_partact"));
}

int wf_partact::selectpartid(const QString& m_pid) {
    const role_display role = show_role(m_curlessondir, dw_2, m_pid);
    // An id that is not among the roles clears the selection, and f_start then refuses to run. The
    // result is still 1.
    m_actpartid = role.found ? m_pid : QString();
    st_name->set_text(role.found ? role.name : QString());
    show_picture(*p_2, role.picture);
    // r_renext decides by the selected role which rows are the learner's, and recordings made in
    // another role belong to other rows. The replay therefore stays off until a run has been
    // finished.
    uo_3->setenabled(false);
    uo_4->setenabled(false);
    return 1;
}

int wf_partact::setpartstate(bool mst) {
    st_1->setVisible(mst);
    st_4->setVisible(mst);
    ole_1->setVisible(mst);
    // The role must not change during a run or replay, because each row is compared with it when
    // its turn comes; the button returns with the idle layout.
    uo_5->setenabled(!mst);
    uo_7->setVisible(mst);
    if (!mst) {
        // Only the hiding is done here. When a run begins, show_speaker decides for each row
        // whether there is a picture to show.
        p_1->hide();
        // Stopping may be reported through readstop or recstop. f_end and r_restop have cleared
        // their flag by then, so the report starts nothing new.
        ole_1->stop();
        ole_1->RECstop();
    }
    return 1;
}

int wf_partact::setplaytag(bool mshow) {
    htb_1->setVisible(mshow);
    return 1;
}

int wf_partact::f_start() {
    if (m_isrun || m_actpartid.isEmpty())
        return 0;
    uo_3->setenabled(false);
    uo_4->setenabled(false);
    setpartstate(true);
    m_currow = 0;
    // Must come before f_next: if no row can be played or recorded, f_next ends the run within
    // this call, and setting the flag afterwards would mark it as running again.
    m_isrun = true;
    f_next();
    return 1;
}

// Shows name and picture of the speaker of row m_currow and returns the role's id, so that the
// caller can test it in the same expression. Needs m_currow from 1 to the number of rows; f_next
// and r_renext count up before they call it.
std::optional<QString> wf_partact::show_speaker() {
    const std::optional<QString> partid = dw_1[m_currow - 1].m_partid;
    const role_display role = show_role(m_curlessondir, dw_2, partid);
    st_1->set_text(role.name);
    show_picture(*p_1, role.picture);
    return partid;
}

bool wf_partact::learners_line(const std::optional<QString>& partid) const {
    // A line without a role id is never the learner's. The test for an empty selection matters for
    // a line whose id is present but empty, which would otherwise equal it. Line "2" with role "2"
    // gives true.
    return partid && !m_actpartid.isEmpty() && *partid == m_actpartid;
}

int wf_partact::f_next() {
    // Other roles' lines without a sound that opens are passed over, so
    // that the run never waits for a playback that cannot end.
    while (m_currow + 1 <= int(dw_1.size())) {
        ++m_currow;
        // Take lines of roles A, B, A with the learner as B. Row 1 is played, its end brings row
        // 2, which is recorded, and the end of the recording brings row 3, which is played; after
        // that the rows have run out and the run ends.
        if (learners_line(show_speaker())) {
            // Cleared before record_learner, so that a start it reports at once is kept.
            // stop_recording relies on this flag to tell a recording from one that never began.
            m_recstarted = false;
            uo_7->setenabled(true);
            execscript(stens_action_rec(m_currow));
            record_learner(*ole_1);
            return 1;
        }
        // On another role's line there is no recording to stop. With the button enabled,
        // stop_recording could take the line for a recording that failed to start and skip it.
        uo_7->setenabled(false);
        const QString sound = sentence_sound(m_curlessondir, dw_1[m_currow - 1]);
        if (!sound.isEmpty() && ole_1->OpenFile(sound) == 1) {
            soundplay();
            return 1;
        }
    }
    // Reached only when the rows have run out, so a run that the learner stops early does not
    // offer a replay.
    uo_3->setenabled(true);
    f_end();
    return 0;
}

int wf_partact::f_stop() {
    return f_end();
}

int wf_partact::f_end() {
    // Cleared first, so that a stop reported from within setpartstate is not taken for the end of
    // a line.
    m_isrun = false;
    setpartstate(false);
    return 1;
}

int wf_partact::soundplay() {
    // GetTimeCount refers to the file opened last, so the callers come here only after OpenFile
    // has returned 1.
    timing_1->start(ole_1->GetTimeCount());
    ole_1->play();
    return 1;
}

int wf_partact::r_replay() {
    if (m_isrun)
        return -1;
    if (m_isplay)
        return 0;
    for (control_button* button : {uo_2, uo_1, uo_3})
        button->setenabled(false);
    uo_4->setenabled(true);
    // Set before the first step, since r_renext may find nothing to play and clear it again
    // through r_restop.
    m_isplay = true;
    m_currow = 0;
    // A replay that ended within its first step leaves the idle layout.
    if (r_renext() == 1) {
        setpartstate(true);
        // setpartstate brings the stop button into view, and it may still be enabled from the
        // learner's last line. Nothing is recorded in a replay, so it is disabled once here;
        // r_renext does not touch it.
        uo_7->setenabled(false);
    }
    return 1;
}

int wf_partact::r_renext() {
    while (m_currow + 1 <= int(dw_1.size())) {
        ++m_currow;
        // The learner's rows use the recording, the others their own sound. A learner's row
        // without a recording gives an empty path and is passed over; the model sound does not
        // stand in for it.
        const QString sound =
            learners_line(show_speaker())
                ? (recordings.exists(m_currow) ? recordings.path(m_currow) : QString())
                : sentence_sound(m_curlessondir, dw_1[m_currow - 1]);
        if (!sound.isEmpty() && ole_1->OpenFile(sound) == 1) {
            soundplay();
            return 1;
        }
    }
    r_restop();
    return 0;
}

int wf_partact::r_restop() {
    timing_1->stop();
    uo_3->setenabled(true);
    uo_4->setenabled(false);
    uo_2->setenabled(true);
    uo_1->setenabled(true);
    // Cleared before setpartstate stops the sound, or readstop would answer the stop by playing
    // the next row.
    m_isplay = false;
    setpartstate(false);
    return 1;
}

int wf_partact::setcontentstate(const QString& strtype, const QString& strstate) {
    // An empty call means there is nothing to send to the page; the result is 1 either way.
    if (const QString call = display_switch_call(strtype, strstate); !call.isEmpty())
        execscript(call);
    return 1;
}

void wf_partact::open_chooser() {
    // The chooser is given this window's lesson folder each time it is opened from here, and
    // closequery closes it along with this window.
    wf_partact_select* chooser = window_open<wf_partact_select>();
    chooser->setlessondir(m_curlessondir);
}

void wf_partact::readstart() {
    st_4->set_textcolor(rgb_color(0, 100, 0));
    st_4->set_text(getlanguagevalue("WPARTACT", "st_play"));
    setplaytag(true);
    ole_1->setlinecolor(rgb_color(0, 180, 0));
}

void wf_partact::readstop() {
    timing_1->stop();
    setplaytag(false);
    st_4->set_text(QString());
    // In a run only other roles' lines are played, so the end of a sound always means the next
    // row. With neither flag set, the sound was stopped on purpose and nothing follows.
    if (m_isrun)
        f_next();
    else if (m_isplay)
        r_renext();
}

void wf_partact::stop_recording() {
    // Without an input device no recording starts and no end of one can
    // come: the learner's stop then ends the line itself, so that the run
    // goes on.
    if (m_isrun && !m_recstarted && uo_7->button_enabled) {
        timing_1->stop();
        notice(getlanguagevalue("WPARTACT", "msg_norecording"));
        f_next();
        return;
    }
    ole_1->RECstop();
}

void wf_partact::notice(const QString& text) {
    // A tooltip does not wait for an answer, so the run continues while the text stays up for up
    // to 4000 ms.
    QToolTip::showText(st_4->mapToGlobal(QPoint(0, 0)), text, st_4, {}, 4000);
}

void wf_partact::recstart() {
    m_recstarted = true;
    timing_2->start();
    st_4->set_textcolor(red);
    st_4->set_text(getlanguagevalue("WPARTACT", "st_rec"));
    ole_1->setlinecolor(red);
}

void wf_partact::recstop() {
    timing_1->stop();
    st_4->set_text(QString());
    timing_2->stop();
    // A run stopped during a recording has already cleared m_isrun, and the partial recording is
    // dropped instead of being saved.
    if (!m_isrun)
        return;
    // The recording goes under the row just read, so it must be saved before f_next counts on. If
    // that fails, the learner gets a notice and the run continues.
    if (!recordings.save(*ole_1, m_currow))
        notice(getlanguagevalue("WPARTACT", "msg_savefail"));
    f_next();
}

int wf_partact::sentence_length(int row) const {
    // Row 1 is the first entry. A row outside the list, such as 0 before the first step, has
    // length 0.
    return row >= 1 && row <= int(m_lenlist.size()) ? m_lenlist[row - 1] : 0;
}

void wf_partact::page_clicked(const platform::PageClick& click) {
    if (m_isdocreadfinished && click.selection == u"Text")
        pass_selected_text(click.text);
}

void wf_partact::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wf_partact.resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        // The new layout is worked out from the places the controls have now, and place_all puts
        // them there in one pass.
        place_all(*this, lay_out_partact(places_now(*this), window.width, window.height));
    });
}

/*
 * Builds the follow-read window on top of the shared practice window, which runs the practice and
 * the replay. The constructor creates the buttons, mode choice and panel, and passes the five
 * buttons to the base by role. A mode change goes through setconstate, which hides the panel, or
 * ends what is running and shows it. A click in the page is turned into a row of dw_1, whose sound
 * and Chinese text go to the panel. Each resize reads the controls' present rectangles, computes
 * new ones and applies them.
 */
#include "client/sentence_exercises/wf_followread.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/lesson_files/lesson_files.h"
#include "client/sentence_exercises/followread_layout.h"
#include "client/sentence_exercises/sentence_page.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"

#include <QShortcut>

namespace {

QFont bold_tahoma() {
    QFont font = interface_font(9);
    font.setBold(true);
    return font;
}

// The layout starts from where the controls stand now, not from the designed places. A control
// added to the window has to be listed both here and in place_all, or it is left out of resizing.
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

const recording_practice_window::kind followread_kind{
    .lesson = {.name = "wf_followread",
               .face = "stdyqwgd",
               .section = wf_followread::language_section,
               .mode = study_mode::followread,
               .data_file = "fread.xml",
               .page = "followread/index.html",
               .role_images = true},
    .repeat_after_model = true,
    .replay_locks_itself = false,
    .play_color = rgb_color(0, 200, 0),
    .thumb_line = rgb_color(0, 180, 0),
    .thumb_fill = rgb_color(0, 100, 0)};

} // namespace

// The panel and the wave control lie in front of the practice controls.
wf_followread::wf_followread()
    : recording_practice_window(followread_kind), cb_2(recording_stop_button(this, "cb_2")),
      cb_4(push_button(this, "cb_4", QStringLiteral("开始"), true)),
      cb_5(push_button(this, "cb_5", QStringLiteral("停止"), true)),
      cb_6(push_button(this, "cb_6", QStringLiteral("全程回放"), false)),
      cb_3(push_button(this, "cb_3", QStringLiteral("停止回放"), false)),
      rb_1(placed(new QRadioButton(QStringLiteral("全文跟读"), this), "rb_1")),
      rb_2(placed(new QRadioButton(QStringLiteral("单句模式"), this), "rb_2")),
      uo_1(placed(new control_singlefollowread(this), "uo_1")) {
    // The roles are easy to mix up: cb_5 stops a practice, cb_3 stops a replay and cb_2 ends only
    // the recording of the present sentence.
    attach_buttons({.start = cb_4, .stop = cb_5, .replay = cb_6, .restop = cb_3, .recstop = cb_2});
    for (QRadioButton* mode : {rb_1, rb_2})
        mode->setFont(bold_tahoma());
    // The designed places must be set before the window gets its size at the end, because resizing
    // computes from the places the controls already have.
    place_all(designed_followread_places());
    st_4->setFont(bold_tahoma());
    st_4->set_textcolor(red_color);
    st_4->set_backcolor(white_color);
    // Checking the button from code emits no clicked signal, so setconstate does not run here. The
    // panel needs no call either, as it has not been hidden.
    rb_2->setChecked(true);
    ole_1->raise();
    // The order matters: the panel is raised last and so covers the wave control too.
    uo_1->raise();
    setTabOrder(rb_1, rb_2);

    connect(rb_1, &QRadioButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("wf_followread.rb_1.clicked"),
                             [this] { setconstate(true); });
    });
    connect(rb_2, &QRadioButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("wf_followread.rb_2.clicked"),
                             [this] { setconstate(false); });
    });
    // F4 stops a recording as the button does, wherever the keyboard is in
    // the window, the page included.
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    // Limits the key to keyboard focus in this widget or its children; the default context would
    // react anywhere in the enclosing top-level window.
    f4->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f4, &QShortcut::activated, this, [this] {
        // The shortcut fires whatever state the button is in, so without this test F4 would act as
        // a stop even while no recording can be stopped.
        if (cb_2->button_enabled)
            emit cb_2->mouseup();
    });
    set_unit_geometry(*this, {0, 0, 3323, 2356});
}

void wf_followread::interfacechanged() {
    recording_practice_window::interfacechanged();
    for (QRadioButton* mode : {rb_1, rb_2})
        set_background_color(*mode, rgb_color(140, 171, 205), mode->backgroundRole());
    uo_1->setbackcolor(rgb_color(144, 179, 218), rgb_color(90, 93, 101));
}

void wf_followread::languagechanged() {
    recording_practice_window::languagechanged();
    rb_1->setText(getlanguagevalue("WFOLLOWREAD", "rb_fullmode"));
    rb_2->setText(getlanguagevalue("WFOLLOWREAD", "rb_singlemode"));
    uo_1->languagechanged();
}

// Checks the matching radio button itself, so calls from code keep the two in step. This cannot
// loop, since the buttons are connected by clicked, which setChecked does not emit. Whole-text
// mode only uncovers the controls; it starts nothing.
int wf_followread::setconstate(bool st) {
    if (st) {
        uo_1->hide();
        rb_1->setChecked(true);
        return 1;
    }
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

void wf_followread::page_clicked(const platform::PageClick& click) {
    if (!ole_2->page_loaded())
        return;
    // Only the text depends on the kind of selection. A "Control" selection hands on no text but
    // can still load a sentence below.
    if (click.selection == u"None" || click.selection == u"Text")
        pass_selected_text(click.text);
    // Rows count from 1, and 0 means no sentence was hit, hence the shift by one: with four
    // sentences "s4" reads dw_1[3], while "s5" gives 0 and leaves the panel as it was.
    if (const int row = clicked_sentence(click, int(dw_1.size())))
        uo_1->setinfo(lesson_file(m_curlessondir, dw_1[row - 1].m_soundfile.value_or(QString())),
                      dw_1[row - 1].m_chinese.value_or(QString()));
}

void wf_followread::place_all(const followread_places& p) {
    const std::pair<QWidget*, UnitRect> rows[] = {
        {uo_face, p.uo_face}, {ole_2, p.ole_2}, {rb_1, p.rb_1}, {rb_2, p.rb_2},   {cb_4, p.cb_4},
        {cb_5, p.cb_5},       {cb_6, p.cb_6},   {cb_3, p.cb_3}, {ole_1, p.ole_1}, {htb_1, p.htb_1},
        {cb_2, p.cb_2},       {st_4, p.st_4},   {uo_1, p.uo_1}};
    for (const auto& [control, rect] : rows)
        place(*control, rect);
}

void wf_followread::resizeEvent(QResizeEvent* event) {
    // Naming platform::Window calls its handler directly and passes over the classes in between.
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wf_followread.resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        place_all(lay_out_followread(places_now(*this), window.width, window.height));
    });
}

#include "moc_wf_followread.cpp"

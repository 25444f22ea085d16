/*
 * Runs a dialogue exercise in which the learner takes one of the roles. lesson_loaded() fills dw_2
 * with the lesson's roles and picks the first; selectpartid() keeps the chosen id in m_actpartid,
 * which learners_line() compares with the speaker of row m_currow. The base class asks through
 * learner_speaks() and replay_sound() what to do with the current line, and both answers also
 * bring the speaker's name and picture up to date. On a resize the present places of the controls
 * are read, laid out anew and written back.
 */
#include "client/sentence_exercises/wf_partact.h"

#include "client/app/settings.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/wf_partact_select.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"

#include <QShortcut>

namespace {

constexpr long grey = rgb_color(128, 128, 128);

// Returns the control it was given, so that a member initialiser can create, place and dress it in
// one expression.
platform::StaticText* label(platform::StaticText* control, const QString& text, int points) {
    control->setFont(interface_font(points));
    control->set_text(text);
    return control;
}

platform::StaticText* grey_label(platform::StaticText* control, const QString& text) {
    label(control, text, 8);
    control->set_textcolor(grey);
    control->set_backcolor(white_color);
    return control;
}

// Shows the picture when there is one, else hides it.
void show_picture(platform::PictureControl& picture, const QString& path) {
    picture.set_picturename(path);
    picture.setVisible(!path.isEmpty());
}

// The layout as it stands now, read back from the controls. Resizing starts from this and not from
// the designed places, so the result of one resize is the input of the next.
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

const recording_practice_window::kind partact_kind{
    .lesson = {.name = "wf_partact",
               .face = "stdyjsby",
               .section = wf_partact::language_section,
               .mode = study_mode::partact,
               .data_file = "tread.xml",
               .page = "actread/index.html",
               .role_images = false},
    .repeat_after_model = false,
    .replay_locks_itself = true,
    .play_color = rgb_color(0, 100, 0),
    .thumb_line = rgb_color(0, 100, 0),
    .thumb_fill = rgb_color(0, 180, 0)};

} // namespace

wf_partact::wf_partact()
    : recording_practice_window(partact_kind),
      p_1(placed(new platform::PictureControl(this), "p_1")),
      st_1(grey_label(placed(new platform::StaticText(this), "st_1"), QStringLiteral("-"))),
      p_2(placed(new platform::PictureControl(this), "p_2")),
      st_name(label(placed(new platform::StaticText(this), "st_name"), QStringLiteral("none"), 9)),
      uo_2(push_button(this, "uo_2", QStringLiteral("开始"), true)),
      uo_1(push_button(this, "uo_1", QStringLiteral("停止"), true)),
      uo_3(push_button(this, "uo_3", QStringLiteral("全程回放"), false)),
      uo_4(push_button(this, "uo_4", QStringLiteral("停止回放"), false)),
      uo_7(recording_stop_button(this, "uo_7")),
      uo_5(push_button(this, "uo_5", QStringLiteral("Select.."), true)) {
    attach_buttons({.start = uo_2, .stop = uo_1, .replay = uo_3, .restop = uo_4, .recstop = uo_7});
    // The state label lies in front of the role's name and picture.
    st_4->stackUnder(uo_2);
    grey_label(st_4, QString());
    place_all(designed_partact_places());
    p_2->hide();

    // uo_5 is not among the buttons handed to attach_buttons(), so its click is connected here.
    connect(uo_5, &control_button::mouseup, this, &wf_partact::open_chooser);
    // Enter stops a recording as the button does, wherever the keyboard is
    // in the study window: the learner need not click into the page first.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            // The button can be enabled while it is hidden, as it is just after opening, so Enter
            // must check both. Sending the button's own signal gives Enter the same path as a
            // click.
            if (uo_7->button_enabled && uo_7->isVisible())
                emit uo_7->mouseup();
        });
    }
    set_unit_geometry(*this, {0, 0, 3374, 2200});
}

void wf_partact::lesson_loaded() {
    dw_2 = read_lesson_roles(m_curlessondir);
    // A lesson without roles locks choosing, starting and stopping. A first role without an id is
    // passed on as an empty one, which counts as no role chosen.
    if (dw_2.empty()) {
        for (control_button* button : {uo_5, uo_2, uo_1})
            button->setenabled(false);
    } else {
        selectpartid(dw_2.front().m_partid.value_or(QString()));
    }
}

void wf_partact::interfacechanged() {
    recording_practice_window::interfacechanged();
    st_name->set_backcolor(rgb_color(144, 179, 218));
}

void wf_partact::languagechanged() {
    recording_practice_window::languagechanged();
    uo_5->settext(getlanguagevalue("WPARTACT", "st_partact"));
}

// The result is 1 even when no role was found; m_actpartid tells the outcome. When it is empty,
// ready_to_practise() is false.
int wf_partact::selectpartid(const QString& m_pid) {
    const role_display role = show_role(m_curlessondir, dw_2, m_pid);
    m_actpartid = role.found ? m_pid : QString();
    st_name->set_text(role.found ? role.name : QString());
    show_picture(*p_2, role.picture);
    // A replay takes the learner's lines from recordings, and those made so far may be of the
    // previous role's lines.
    uo_3->setenabled(false);
    uo_4->setenabled(false);
    return 1;
}

// `mst` is true while a run or a replay goes on. p_1 is hidden here but not shown here: that
// depends on the speaker having a picture, which show_speaker() settles line by line.
int wf_partact::setpartstate(bool mst) {
    st_1->setVisible(mst);
    uo_5->setenabled(!mst);
    if (!mst)
        p_1->hide();
    return recording_practice_window::setpartstate(mst);
}

std::optional<QString> wf_partact::show_speaker() {
    // m_currow counts from 1 and dw_1 from 0, so row 1 is dw_1[0]; m_currow must be a row of the
    // lesson by now.
    const std::optional<QString> partid = dw_1[m_currow - 1].m_partid;
    const role_display role = show_role(m_curlessondir, dw_2, partid);
    st_1->set_text(role.name);
    show_picture(*p_1, role.picture);
    return partid;
}

// A line without a speaker is not the learner's. The test for an empty m_actpartid keeps a line
// with an empty id from matching while no role is chosen.
bool wf_partact::learners_line(const std::optional<QString>& partid) const {
    return partid && !m_actpartid.isEmpty() && *partid == m_actpartid;
}

bool wf_partact::learner_speaks() {
    return learners_line(show_speaker());
}

// The learner's lines replay their recordings, the other roles' lines their
// model sounds.
QString wf_partact::replay_sound() {
    return learner_speaks() ? recording_practice_window::replay_sound()
                            : sentence_sound(m_curlessondir, dw_1[m_currow - 1]);
}

// The pointer over the window itself takes the hover face off the buttons.
void wf_partact::mousemove(const platform::MouseMessage&) {
    con_clear_button_movefocus();
}

void wf_partact::open_chooser() {
    wf_partact_select* chooser = window_open<wf_partact_select>();
    // Opening just centres and captions the chooser; this call fills its list.
    chooser->setlessondir(m_curlessondir);
}

void wf_partact::page_clicked(const platform::PageClick& click) {
    if (ole_2->page_loaded() && click.selection == u"Text")
        pass_selected_text(click.text);
}

void wf_partact::place_all(const partact_places& p) {
    // A control that is to follow the window's size needs a row here and an entry in places_now().
    const std::pair<QWidget*, UnitRect> rows[] = {
        {uo_face, p.uo_face}, {ole_2, p.ole_2}, {ole_1, p.ole_1},    {htb_1, p.htb_1},
        {uo_2, p.uo_2},       {uo_1, p.uo_1},   {uo_3, p.uo_3},      {uo_4, p.uo_4},
        {uo_7, p.uo_7},       {st_4, p.st_4},   {uo_5, p.uo_5},      {p_1, p.p_1},
        {st_1, p.st_1},       {p_2, p.p_2},     {st_name, p.st_name}};
    for (const auto& [control, rect] : rows)
        place(*control, rect);
}

void wf_partact::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wf_partact.resize"), [this] {
        const UnitRect window = unit_geometry(*this);
        place_all(lay_out_partact(places_now(*this), window.width, window.height));
    });
}

#include "moc_wf_partact.cpp"

/*
 * Lets the learner pick a role from a list and hands its id to the role-play window.
 * setlessondir() fills dw_1 and lb_1 together in the same order, so a row of the list is also an
 * index into dw_1; selectionchanged() and select() both rely on that. Captions are set on opening,
 * the list afterwards by whoever opened the window.
 */
#include "client/sentence_exercises/wf_partact_select.h"

#include "client/app/settings.h"
#include "client/sentence_exercises/wf_partact.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/units.h"

namespace {

QPushButton* push_button(QWidget* window, const char* name, const UnitRect& place) {
    auto* button = placed(new QPushButton(window), name, place);
    QFont font = button->font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(9);
    button->setFont(font);
    return button;
}

} // namespace

wf_partact_select::wf_partact_select()
    : lb_1(placed(new QListWidget(this), "lb_1", {32, 28, 818, 792})),
      gb_1(placed(new QGroupBox(this), "gb_1", {882, 4, 855, 668})),
      p_1(placed(new platform::PictureControl(this), "p_1", {928, 72, 763, 548})),
      cb_1(push_button(this, "cb_1", {882, 724, 416, 100})),
      cb_2(push_button(this, "cb_2", {1326, 724, 416, 100})) {
    setObjectName(QStringLiteral("wf_partact_select"));
    setWindowFlag(Qt::Window);
    set_unit_geometry(*this, {0, 0, 1783, 956});
    lb_1->setFont(interface_font(9));
    gb_1->setFont(interface_font(8));
    p_1->hide();
    // The picture is a sibling of the frame gb_1, not its child, so it has to lie in front to be
    // seen inside it.
    p_1->raise();
    setTabOrder(lb_1, cb_1);
    setTabOrder(cb_1, cb_2);
    // Qt counts rows from 0 and reports -1 for no selection; selectionchanged() counts from 1, so
    // no selection arrives there as 0.
    connect(lb_1, &QListWidget::currentRowChanged, this, [this](int row) {
        platform::run_script(QStringLiteral("wf_partact_select.lb_1.selectionchanged"),
                             [this, row] { selectionchanged(row + 1); });
    });
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("wf_partact_select.cb_1.clicked"),
                             [this] { select(); });
    });
    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
}

void wf_partact_select::open() {
    platform::center_on_screen(*this);
    languagechanged();
}

void wf_partact_select::languagechanged() {
    setWindowTitle(getlanguagevalue("WPARTACT", "st_partact"));
    gb_1->setTitle(getlanguagevalue("WPARTACT", "st_visualize"));
    cb_1->setText(getlanguagevalue("WPARTACT", "cb_selected"));
    cb_2->setText(getlanguagevalue("WPARTACT", "cb_clean"));
}

int wf_partact_select::setlessondir(const QString& m_lessondir) {
    m_curlessondir = m_lessondir;
    dw_1 = read_lesson_roles(m_curlessondir);
    // Clearing and filling the list can change the current row. Blocked signals keep
    // selectionchanged() from running on a half-filled list.
    const QSignalBlocker quiet(lb_1);
    lb_1->clear();
    for (const lesson_role& role : dw_1)
        lb_1->addItem(role.m_name.value_or(role.m_partid.value_or(QString())));
    // Leaves no row selected, so select() does nothing until the learner picks one.
    lb_1->setCurrentRow(-1);
    return 1;
}

void wf_partact_select::selectionchanged(int index) {
    // The lookup gets a list of just this role, so another role with the same id cannot interfere.
    // An index outside 1 to the number of roles gives an empty path, which hides the picture.
    const QString picture =
        index >= 1 && index <= int(dw_1.size())
            ? role_picture(m_curlessondir, {dw_1[index - 1]}, dw_1[index - 1].m_partid)
            : QString();
    p_1->set_picturename(picture);
    p_1->setVisible(!picture.isEmpty());
}

// With no roles to choose from the button simply closes the window; with roles but none selected
// (row -1) the window stays open.
void wf_partact_select::select() {
    if (dw_1.empty()) {
        close();
        return;
    }
    const int row = lb_1->currentRow();
    if (row < 0 || row >= int(dw_1.size()))
        return;
    // Also during a run or a replay: the run speaks the new role from its
    // next line on.
    if (wf_partact* window = global_window<wf_partact>())
        window->selectpartid(dw_1[row].m_partid.value_or(QString()));
    close();
}

#include "moc_wf_partact_select.cpp"

#include "client/library/control_locallessons.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/library/lesson_delete.h"
#include "client/library/lesson_open.h"
#include "client/library/lesson_request.h"
#include "client/library/lesson_tree_items.h"
#include "client/library/pop_menu.h"
#include "client/library/w_materialinfo.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/units.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>
#include <utility>

namespace {

constexpr int strip_height = 116;

control_button* strip_button(QWidget* parent, int width) {
    control_button_variables presets;
    presets.button_facehadle = QStringLiteral("mllbut");
    presets.button_text = QString();
    presets.ismovefocus = false;
    presets.mouse_downx = 16;
    presets.mouse_upx = 10;
    auto* button = new control_button(parent, presets);
    button->set_unit_size(width, 92);
    return button;
}

} // namespace

control_locallessons::control_locallessons(QWidget* parent)
    : platform::Control(parent), tv_1(new QTreeWidget(this)),
      p_bottom(new platform::PictureControl(this)), cb_study(strip_button(this, 704)),
      cb_refresh(strip_button(this, 731)), mpopmenu(new pop_menu(this)) {
    setObjectName(QStringLiteral("control_locallessons"));
    tv_1->header()->hide();
    tv_1->setFrameShape(QFrame::NoFrame);
    tv_1->setFont(interface_font(8));
    p_bottom->setEnabled(false);
    connect(cb_refresh, &control_button::mouseup, this, &control_locallessons::retrievelist);
    tv_1->installEventFilter(this);
    tv_1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv_1, &QTreeWidget::customContextMenuRequested, this,
            &control_locallessons::rightclicked);
    connect(tv_1, &QTreeWidget::itemExpanded, this, &control_locallessons::itemexpanded);
    connect(tv_1, &QTreeWidget::itemCollapsed, this, &control_locallessons::itemcollapsed);
    connect(cb_study, &control_button::mouseup, this, &control_locallessons::opencurrent_item);
    interfacechanged();
    set_unit_size(1591, 1196);
}

// The files are read whole before the tree changes, and nothing lets window
// messages through in between, so no other request meets a half-built tree.
int control_locallessons::initializtion_locallessons() {
    if (m_deleting) {
        m_rebuild_waiting = true;
        return 1;
    }
    LessonTreeNode root = read_lesson_tree(getlanguagevalue("WMAIN", "tablTreeTitle"));
    // A rebuild, after a download say, keeps the learner's place.
    const LessonTreePlace place = lesson_tree_place(tv_1);
    fill_lesson_tree(tv_1, std::move(root));
    restore_lesson_tree_place(tv_1, place);
    ++m_builds;
    return 1;
}

int control_locallessons::retrievelist() {
    return initializtion_locallessons();
}

// What the selected item's commands answer before they look further: 1 when
// nothing is selected, -1 for the root, 0 when the item is theirs to act on.
int control_locallessons::selected_item_refusal() const {
    const QTreeWidgetItem* item = tv_1->currentItem();
    if (!item)
        return 1;
    return item_data(item).style == u"root" ? -1 : 0;
}

int control_locallessons::viewcurrent_itemproperty() {
    if (const int refusal = selected_item_refusal())
        return refusal;
    const sr_treeitemdata data = item_data(tv_1->currentItem());
    if (data.style == u"lesn_root") {
        // Each request gets a window of its own, which lives on by itself.
        auto* info = new w_materialinfo(window());
        info->setAttribute(Qt::WA_DeleteOnClose);
        info->open_window();
        info->setcurmaterial(data.value, data.listfile);
    }
    return 1;
}

int control_locallessons::opencurrent_item() {
    if (const int refusal = selected_item_refusal())
        return refusal;
    const QTreeWidgetItem* item = tv_1->currentItem();
    const sr_treeitemdata data = item_data(item);
    if (data.style != u"lesn_item")
        return 1;
    if (data.memo == u"yes") {
        openlocallesson(data.value, item->text(0));
    } else if (message_box(getlanguagevalue("WMAIN", "msgtHint"),
                           getlanguagevalue("WMAIN", "msgqDownlesson"), MessageIcon::Question,
                           MessageButtons::YesNo) == 1) {
        of_downloadlesson(data.value);
    }
    return 1;
}

// The deletion's questions let messages through; a rebuild then would free
// the items it works on.
int control_locallessons::deletecurrentitem() {
    m_deleting = true;
    const int result = delete_tree_item(tv_1->currentItem());
    m_deleting = false;
    if (std::exchange(m_rebuild_waiting, false))
        initializtion_locallessons();
    return result;
}

void control_locallessons::languagechanged() {
    // The root's label is the one interface text in the tree.
    if (QTreeWidgetItem* root = tv_1->topLevelItem(0))
        root->setText(0, getlanguagevalue("WMAIN", "tablTreeTitle"));
    mpopmenu->languagechanged();
    cb_study->settext(getlanguagevalue("WMAIN", "CB_Study"));
    cb_refresh->settext(getlanguagevalue("WMAIN", "CB_Refresh"));
}

void control_locallessons::interfacechanged() {
    p_bottom->set_picturename(getinterfacefile(QStringLiteral("mlsbottom.bmp")));
}

// Any key that goes down while F5 is held rebuilds the tree, F5 itself too.
bool control_locallessons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tv_1 &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F5 && !key->isAutoRepeat())
            m_f5_held = event->type() == QEvent::KeyPress;
        if (event->type() == QEvent::KeyPress && m_f5_held) {
            platform::run_script(QStringLiteral("control_locallessons.m_tv_1.key"),
                                 [this] { retrievelist(); });
            return true;
        }
    }
    return platform::Control::eventFilter(watched, event);
}

// A right click selects the item; a material or a lesson then shows its
// sub-menu at the pointer.
void control_locallessons::rightclicked(const QPoint& at) {
    QTreeWidgetItem* item = tv_1->itemAt(at);
    if (!item)
        return;
    tv_1->setCurrentItem(item);
    const sr_treeitemdata data = item_data(item);
    QMenu* menu = nullptr;
    if (data.style == u"lesn_root")
        menu = mpopmenu->m_lessons;
    else if (data.style == u"lesn_item")
        menu = data.memo == u"yes" ? mpopmenu->m_lesson : mpopmenu->m_lessondown;
    if (menu)
        menu->popup(tv_1->viewport()->mapToGlobal(at));
}

// Classes and materials show an open picture while expanded.
void control_locallessons::itemexpanded(QTreeWidgetItem* item) {
    make_waiting_items(item);
    const QString style = item_data(item).style;
    if (style == u"class_root")
        set_item_picture(item, picture_class_open);
    else if (style == u"lesn_root")
        set_item_picture(item, picture_material_open);
}

void control_locallessons::itemcollapsed(QTreeWidgetItem* item) {
    const QString style = item_data(item).style;
    if (style == u"class_root")
        set_item_picture(item, picture_class);
    else if (style == u"lesn_root")
        set_item_picture(item, picture_material);
}

// The tree fills the page above the strip; the buttons stand at the strip's
// right end, Refresh last.
void control_locallessons::size_message() {
    const int strip_y = unit_height() - strip_height - 5;
    p_bottom->set_unit_geometry({0, strip_y, unit_width(), strip_height});
    ::set_unit_geometry(*tv_1, {0, 0, unit_width(), strip_y});
    cb_refresh->set_unit_position(unit_width() - cb_refresh->unit_width() - 10, strip_y + 10);
    cb_study->set_unit_position(cb_refresh->unit_x() - cb_study->unit_width() - 10, strip_y + 10);
}

// Leaving a button onto the strip or the margins ends its hover look.
void control_locallessons::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
}

#include "moc_control_locallessons.cpp"

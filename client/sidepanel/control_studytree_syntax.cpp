/*
 * Shows the syntax exercise's items as a tree and ties it to the open syntax window. of_reset
 * hands the tree widget to that window, which must therefore be open by then. A later choice in
 * the tree sends the item's stored text to the window as a position, and the switch sets the
 * window's flag and has the tree retrieved again. On a resize the controls are placed from the
 * bottom edge upwards.
 */
#include "client/sidepanel/control_studytree_syntax.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/notebook/syntax_items.h"
#include "client/page_exercises/wf_syntax.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/placed.h"
#include "platform/widgets/runtime_color.h"

#include <QTreeWidget>
#include <algorithm>

namespace {

// The tree's place as designed; a plain widget's units are not kept.
constexpr UnitRect tree_design{14, 280, 658, 564};

QTreeWidget* item_tree(QWidget* page) {
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(QStringLiteral("tv_1"));
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setFont(interface_font(9));
    set_unit_geometry(*tree, tree_design);
    return tree;
}

} // namespace

control_studytree_syntax::control_studytree_syntax(QWidget* parent)
    : control_studytree_sidepage(parent),
      p_log(placed(new platform::PictureControl(this), "p_log", {46, 56, 585, 196})),
      tv_1(item_tree(this)),
      uo_2(placed(
          new control_checkbox(this, {.m_checked = false, .m_text = QStringLiteral("显示译文列表")},
                               sidepage_color),
          "uo_2", {18, 896, 631, 84})),
      uo_1(placed(new control_button(this, {.button_text = QStringLiteral("我的语法库"),
                                            .mouse_downx = 16,
                                            .mouse_upx = 10}),
                  "uo_1", {46, 1012, 613, 100})),
      p_1(placed(new control_picbutton(this, {.m_buttonpic = QStringLiteral("pbtback"),
                                              .m_soundfiletitle = QString(),
                                              .m_ismovefocus = true}),
                 "p_1", {503, 1136, 197, 116})) {
    p_1->set_originalsize(false);
    setTabOrder(tv_1, uo_2);
    setTabOrder(uo_2, uo_1);
    connect(tv_1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        platform::run_script(QStringLiteral("control_studytree_syntax.tv_1.selectionchanged"),
                             [&] { selectionchanged(current); });
    });
    connect(uo_2, &control_checkbox::click, this, &control_studytree_syntax::switch_clicked);
    connect(uo_1, &control_button::mouseup, this,
            [] { studytree_study_calls().open_syntaxlibrary(); });
    connect(p_1, &control_picbutton::clicked, this, [] {
        if (wf_syntax* syntax = global_window<wf_syntax>())
            syntax->close();
    });
    interfacechanged();
}

void control_studytree_syntax::of_reset() {
    // The switch follows the window's flag instead of a fixed start value; with no window open,
    // tree and switch keep what they have.
    if (wf_syntax* syntax = global_window<wf_syntax>()) {
        syntax->bindtvtreecontrol(tv_1);
        uo_2->setstate(syntax->m_isshowversion);
    }
    control_studytree_sidepage::of_reset();
}

void control_studytree_syntax::languagechanged() {
    // The two captions come from different language sections, the button's from that of the study
    // page.
    uo_2->settext(getlanguagevalue("WSYNTAX", "cbx_ShowVersionList"));
    uo_1->settext(getlanguagevalue("WSTUDY", "cbMySyntaxLib"));
}

void control_studytree_syntax::interfacechanged() {
    p_log->set_picturename(getinterfacefile(QStringLiteral("wf_syntax_log.bmp")));
    set_backcolor(sidepage_color);
    uo_2->set_backcolor(sidepage_color);
}

// The back button stands on the bottom edge, the notebook button and the
// switch above it, and the tree fills the room left above them.
void control_studytree_syntax::of_resize() {
    const int w = unit_width();
    const int h = unit_height();
    UnitRect tree = tree_design;
    // The left margin is repeated on the right: a width of 690 gives the tree 690 - 28 = 662.
    tree.width = w - 2 * tree.x;
    // Each position builds on the one set just before, so the order matters. For a height of 1400
    // the way back goes to 1284, the notebook button to 1154 and the switch to 1060, leaving the
    // tree 1060 - 280 - 20 = 760, apart from rounding.
    p_1->set_unit_position(p_1->unit_x(), h - p_1->unit_height());
    uo_1->set_unit_position(uo_1->unit_x(), p_1->unit_y() - uo_1->unit_height() - 30);
    uo_2->set_unit_position(uo_2->unit_x(), uo_1->unit_y() - uo_2->unit_height() - 10);
    // On a low page the difference would fall below zero, so the tree's height stops at 0.
    tree.height = std::max(uo_2->unit_y() - tree.y - 20, 0);
    ::set_unit_geometry(*tv_1, tree);
    // Centred across the page: at a width of 690 a button 613 wide starts at 38.
    uo_1->set_unit_position((w - uo_1->unit_width()) / 2, uo_1->unit_y());
}

void control_studytree_syntax::selectionchanged(QTreeWidgetItem* current) {
    wf_syntax* syntax = global_window<wf_syntax>();
    // Qt reports a null current item when the tree is left without one, for example on clearing,
    // so the item is checked as well as the window.
    if (syntax && current)
        syntax->gotoposition(current->data(0, node_memo_role).toString());
}

void control_studytree_syntax::switch_clicked() {
    if (wf_syntax* syntax = global_window<wf_syntax>()) {
        // The flag has to be set before retrievetree, so that the tree is fetched with the new
        // choice.
        syntax->m_isshowversion = uo_2->m_checked;
        syntax->retrievetree();
    }
}

void control_studytree_syntax::mouse_move_message(const platform::MouseMessage&) {
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

#include "moc_control_studytree_syntax.cpp"

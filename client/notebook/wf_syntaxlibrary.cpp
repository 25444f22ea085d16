/*
 * Shows the saved items as a tree and the page of the chosen one beside it. On opening, the list
 * is read into dw_1 and each row becomes an entry; choosing an entry navigates the page view, and
 * once the page is complete its examples are queried and hung below the current entry. Choosing an
 * example scrolls the page instead. While tree items are being removed m_isscrollopen is false,
 * which keeps gotoposition from running a script.
 */
#include "client/notebook/wf_syntaxlibrary.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/notebook/notebook_list.h"
#include "client/notebook/syntax_items.h"
#include "platform/core/files.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"

#include <QFile>
#include <QTreeWidget>
#include <algorithm>

namespace {

// The kinds of tree item, stored under node_type_role. They decide how node_memo_role is read: as
// a page's file name for saved_entry, as an element id for page_item.
constexpr int saved_entry = 1;
constexpr int page_item = 2;
// The tree's place as designed; a plain widget's units are not kept.
constexpr UnitRect tree_design{46, 180, 791, 1728};

// The picture's name also serves as the object name.
control_picbutton* caption_button(QWidget* parent, const QString& picture, const UnitRect& place) {
    auto* button = skin_picbutton(parent, picture, place);
    button->m_soundfiletitle.clear();
    button->set_originalsize(false);
    button->setObjectName(picture);
    button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

QTreeWidget* entry_tree(QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("tv_1"));
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setFont(interface_font(9));
    set_unit_geometry(*tree, tree_design);
    return tree;
}

} // namespace

// Members are initialized in the order the class declares them, and a child widget made later lies
// above its earlier siblings. The frame uo_2 therefore stays beneath the other controls only as
// long as it is declared first.
wf_syntaxlibrary::wf_syntaxlibrary()
    : uo_2(new control_interface(this, QStringLiteral("wntbk"))),
      p_close(caption_button(this, QStringLiteral("stdyclose"), {1591, 36, 87, 72})),
      p_max(caption_button(this, QStringLiteral("stdymax"), {1495, 36, 87, 72})),
      p_min(caption_button(this, QStringLiteral("stdymin"), {1399, 36, 87, 72})),
      uo_1(new control_checkbox(this,
                                {.m_checked = false, .m_text = QStringLiteral("显示译文列表")})),
      tv_1(entry_tree(this)), ole_2(new platform::LessonPageView(this)),
      dw_1(make_notebook_list()) {
    setObjectName(QStringLiteral("wf_syntaxlibrary"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_unit_geometry({50, 1932, 773, 84});
    ole_2->setObjectName(QStringLiteral("ole_2"));
    ole_2->set_unit_geometry({891, 180, 1472, 1312});
    set_unit_geometry(*this, {0, 0, 3342, 2172});

    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_max, &control_picbutton::clicked, this, &wf_syntaxlibrary::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(uo_1, &control_checkbox::click, this, &wf_syntaxlibrary::switch_clicked);
    connect(tv_1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                // The inner lambda holds current and previous by reference, so it has to run
                // before this handler returns.
                platform::run_script(QStringLiteral("wf_syntaxlibrary.tv_1.selectionchanged"),
                                     [&] { selectionchanged(current, previous); });
            });
    connect(ole_2, &platform::LessonPageView::document_complete, this, [this] {
        platform::run_script(QStringLiteral("wf_syntaxlibrary.ole_2.documentcomplete"),
                             [this] { documentcomplete(); });
    });
}

void wf_syntaxlibrary::open() {
    interfacechanged();
    languagechanged();
    m_syntax_htmlpath = getcuruserworkpath(QStringLiteral("syntaxlib"));
    m_syntax_listdatafile = m_syntax_htmlpath + QStringLiteral("syntaxlist.txt");
    const QString script = m_syntax_htmlpath + QStringLiteral("combination.js");
    // A saved page loads combination.js by its bare name, so a copy must lie beside it; one that
    // is already there is kept. With an empty folder path the name would point into the working
    // directory, hence the first test.
    if (!m_syntax_htmlpath.isEmpty() && !QFile::exists(script))
        QFile::copy(getappressyntaxdir() + QStringLiteral("combination.js"), script);
    ole_2->set_bridge_folders({m_syntax_htmlpath});
    // An unreadable list shows an empty notebook; the window never writes it.
    if (!m_syntax_htmlpath.isEmpty())
        read_notebook_list(m_syntax_listdatafile, dw_1);
    // Orders the rows by their first column, the Chinese text, before the entries are made from
    // them. The sort stays in memory, and the order remains the same when the labels change to
    // translations.
    dw_1.sort({{1}});
    retrievetreelist();
    platform::center_on_screen(*this);
}

void wf_syntaxlibrary::interfacechanged() {
    uo_2->interfacechanged();
    uo_1->setbackcolor(rgb_color(147, 182, 219));
}

void wf_syntaxlibrary::languagechanged() {
    uo_1->settext(getlanguagevalue("WMYSYNTAXLIB", "cbx_ShowVersionList"));
    setWindowTitle(QStringLiteral("Morivanta Notebook"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_max->setToolTip(getlanguagevalue("WINDOW", "pbtMax"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
}

void wf_syntaxlibrary::of_resize() {
    const UnitRect client = unit_geometry(*this);
    const int w = client.width;
    const int h = client.height;
    // The buttons are placed from right to left, each measured from the one before, so p_close
    // must move first. With a width of 3360 and buttons 87 wide, the left edges are 3213, 3121 and
    // 3029.
    p_close->set_unit_geometry({w - p_close->unit_width() - 60, p_close->unit_y(),
                                p_close->unit_width(), p_close->unit_height()});
    p_max->set_unit_geometry({p_close->unit_x() - p_max->unit_width() - 5, p_max->unit_y(),
                              p_max->unit_width(), p_max->unit_height()});
    p_min->set_unit_geometry({p_max->unit_x() - p_min->unit_width() - 5, p_min->unit_y(),
                              p_min->unit_width(), p_min->unit_height()});
    uo_2->set_unit_geometry({0, 0, w, h});
    // Has to move before the tree, whose height is measured from this control's top edge.
    uo_1->set_unit_geometry(
        {uo_1->unit_x(), h - uo_1->unit_height() - 100, uo_1->unit_width(), uo_1->unit_height()});
    // A small window leaves the tree and the page no room rather than less.
    UnitRect tree = tree_design;
    // At a window height of 2000 uo_1 starts at 1816, which leaves the tree 1816 - 180 - 30 =
    // 1606. At a height of 300 it starts at 116, the result would be -94, and the tree gets 0.
    tree.height = std::max(uo_1->unit_y() - tree.y - 30, 0);
    ::set_unit_geometry(*tv_1, tree);
    ole_2->set_unit_size(std::max(w - ole_2->unit_x() - 55, 0),
                         std::max(h - ole_2->unit_y() - 100, 0));
}

int wf_syntaxlibrary::retrievetreelist() {
    const QString label_column =
        m_isshowversion ? QStringLiteral("mversion") : QStringLiteral("mchinese");
    m_isscrollopen = false;
    // Removes the examples and the current item along with the entries. A page answer that arrives
    // while nothing is current adds nothing.
    tv_1->clear();
    // The first picture is for an ordinary entry, the second for the selected one.
    QIcon entry_icon(getappdir() + QStringLiteral("image/classclose.bmp"));
    entry_icon.addFile(getappdir() + QStringLiteral("image/classopen.bmp"), {}, QIcon::Selected);
    // Rows count from 1. An item constructed with the tree as its parent appends itself, so the
    // entries keep the order of the table.
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        auto* entry = new QTreeWidgetItem(tv_1);
        entry->setText(0, dw_1.text(row, label_column));
        entry->setIcon(0, entry_icon);
        entry->setData(0, node_type_role, saved_entry);
        entry->setData(0, node_memo_role, dw_1.text(row, QStringLiteral("mhtmlfile")));
    }
    m_isscrollopen = true;
    return 1;
}

int wf_syntaxlibrary::openhtmlfile(const QString& filename) {
    // The name is text from the list file, so it is checked before it is joined to the folder:
    // "../outside.html" is refused, and the page shown before stays in view.
    if (is_notebook_page_name(filename))
        ole_2->navigate(m_syntax_htmlpath + filename);
    return 1;
}

int wf_syntaxlibrary::setcontentstate(const QString& strtype, const QString& strstate) {
    // An empty script means that the type is unknown, and nothing is sent to the page.
    if (const QString script = show_state_script(strtype, strstate); !script.isEmpty())
        ole_2->run_page_script(script);
    return 1;
}

void wf_syntaxlibrary::createitemtreechild(const QVariantList& snapshot, QTreeWidgetItem* parent) {
    // With flattened the patterns get no level of their own: a page with one pattern and two
    // examples gives "1.a-1" and "2.a-2" directly below parent. The counter is a member and is not
    // reset here, so examples ahead of a page's first pattern go on from the count the last page
    // left.
    add_syntax_items(
        tv_1, parent,
        syntax_tree(snapshot, m_isshowversion, m_createtreeitemcount, syntax_patterns::flattened),
        page_item);
}

int wf_syntaxlibrary::gotoposition(const QString& sid) {
    if (m_isscrollopen)
        ole_2->run_page_script(goto_position_script(sid));
    return 1;
}

// A saved entry shows its page and takes the page items off the entry chosen
// before; a page item scrolls the page shown.
void wf_syntaxlibrary::selectionchanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // There is no current item after the tree is cleared.
    if (!current)
        return;
    const int type = current->data(0, node_type_role).toInt();
    const QString memo = current->data(0, node_memo_role).toString();
    if (type == page_item) {
        gotoposition(memo);
        return;
    }
    // An item without a stored type reads as 0 and is ignored.
    if (type != saved_entry)
        return;
    openhtmlfile(memo);
    if (!previous)
        return;
    // The examples hang below a saved entry, so if an example was chosen before, its parent is the
    // one to empty. Going from an example back to its own entry empties that same entry, and its
    // examples return once the page has loaded again.
    QTreeWidgetItem* emptied = previous;
    if (previous->data(0, node_type_role).toInt() == page_item && previous->parent())
        emptied = previous->parent();
    m_isscrollopen = false;
    // takeChildren only detaches the items, so they are deleted here. previous may be one of them
    // and must not be used after this line.
    qDeleteAll(emptied->takeChildren());
    m_isscrollopen = true;
}

void wf_syntaxlibrary::documentcomplete() {
    if (!tv_1->currentItem())
        return;
    // If two pages complete before the first answer is back, that answer carries 1 while
    // m_page_build is already 2, and it is dropped. Otherwise the examples of both would be added.
    const int build = ++m_page_build;
    ole_2->query_page(syntax_snapshot_script(), [this, build](const platform::PageAnswer& answer) {
        // Looked up again when the answer comes, because the item that was current at the time of
        // the query may have been deleted since.
        QTreeWidgetItem* selected = tv_1->currentItem();
        if (build != m_page_build || !selected || !answer.page)
            return;
        createitemtreechild(answer.value.toList(), selected);
        selected->setExpanded(true);
    });
}

void wf_syntaxlibrary::switch_clicked() {
    // A rebuild would drop the selection and the examples, so a click that changes nothing leaves
    // the tree alone.
    if (m_isshowversion == uo_1->m_checked)
        return;
    // Set before the rebuild, which picks the label column by it. The list file is not read again.
    m_isshowversion = uo_1->m_checked;
    retrievetreelist();
}

#include "moc_wf_syntaxlibrary.cpp"

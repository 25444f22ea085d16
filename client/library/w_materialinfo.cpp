/*
 * Lays out a read-only window for one material and fills it from a lesson list file of the current
 * user. setcurmaterial() parses the file into tables, sorts the lessons and copies them into the
 * grid, while open() replaces the built-in captions with the current language's and centres the
 * window. Filling and captions touch different widgets, so either may come first.
 */
#include "client/library/w_materialinfo.h"

#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/window_drag.h"
#include "client/library/lesson_lists.h"
#include "platform/core/files.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Presses above this line, in layout units, drag the window.
constexpr int drag_band = 150;

} // namespace

w_materialinfo::w_materialinfo(QWidget* parent)
    : platform::Window(parent), cb_1(new QPushButton(QStringLiteral("none"), this)),
      dw_2(new QTableWidget(0, 2, this)), st_9(new QLabel(QStringLiteral("教材ID:"), this)),
      st_2(new QLabel(QStringLiteral("教材名称:"), this)), mle_2(new platform::TextBox(this)),
      st_10(new QLabel(this)) {
    setObjectName(QStringLiteral("w_materialinfo"));
    // Keeps this a top-level window even when it has a parent, which then owns it without
    // containing it.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Book Information"));
    set_unit_geometry(*this, {0, 0, 2400, 2200});
    mle_2->setReadOnly(true);
    mle_2->setFrameShape(QFrame::NoFrame);
    dw_2->verticalHeader()->hide();
    dw_2->horizontalHeader()->setStretchLastSection(true);
    dw_2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dw_2->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("课程名称")});
    cb_1->setFont(interface_font());
    set_unit_geometry(*st_9, {60, 160, 500, 80});
    set_unit_geometry(*st_10, {580, 160, 1700, 80});
    set_unit_geometry(*st_2, {60, 280, 500, 80});
    set_unit_geometry(*mle_2, {580, 280, 1700, 240});
    set_unit_geometry(*dw_2, {60, 560, 2270, 1360});
    set_unit_geometry(*cb_1, {1900, 1980, 430, 112});
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_materialinfo.cb_1.clicked"), [this] { close(); });
    });
}

void w_materialinfo::open() {
    languagechanged();
    platform::center_on_screen(*this);
}

void w_materialinfo::languagechanged() {
    setWindowTitle(getlanguagevalue("WMINFO", "title"));
    cb_1->setText(getlanguagevalue("WMINFO", "cbConfirm"));
    st_9->setText(getlanguagevalue("WMINFO", "pgMaterialID"));
    st_2->setText(getlanguagevalue("WMINFO", "pgMaterialName"));
    dw_2->setHorizontalHeaderLabels(
        {getlanguagevalue("WMINFO", "dwstID"), getlanguagevalue("WMINFO", "dwstName")});
}

int w_materialinfo::setcurmaterial(const QString& mteralid, const QString& listfile) {
    const QString path = getcuruserfileaddr(listfile);
    // The name is tested first, and the short-circuit keeps a refused one from being looked up on
    // disk. Returning here leaves the widgets as they were.
    if (!is_plain_folder_name(listfile) || !file_exists(path))
        return 0;
    LessonListTables tables;
    import_lesson_list(tables, filereadtxt2utf8(path), listfile);
    // Sorted before the copy, because the grid shows the rows in the order they are put in.
    sort_lessons(tables.lessons);
    const platform::DataTable& lessons = tables.lessons;
    dw_2->setRowCount(static_cast<int>(lessons.row_count()));
    // DataTable rows count from 1 and grid rows from 0, so lesson 1 lands in grid row 0.
    for (long row = 1; row <= lessons.row_count(); ++row) {
        // The grid takes ownership of each item and deletes the one it replaces, so the window can
        // be filled again.
        dw_2->setItem(row - 1, 0, new QTableWidgetItem(lessons.text(row, QStringLiteral("id"))));
        dw_2->setItem(row - 1, 1, new QTableWidgetItem(lessons.text(row, QStringLiteral("name"))));
    }
    // Only the first material line is used, and its id is not compared with mteralid. Without such
    // a line the id and name keep their earlier text, yet the result is still 1.
    if (tables.materials.row_count() > 0) {
        st_10->setText(mteralid);
        mle_2->setPlainText(tables.materials.text(1, QStringLiteral("name")));
    }
    return 1;
}

void w_materialinfo::mousedown(const platform::MouseMessage& message) {
    // A maximized window stays put. Otherwise a press at 149 starts a drag and one at 150 does
    // not.
    if (!isMaximized() && message.ypos < drag_band)
        windowmove(this);
}

void w_materialinfo::mousemove(const platform::MouseMessage&) {
    con_clear_button_movefocus();
}

#include "moc_w_materialinfo.cpp"

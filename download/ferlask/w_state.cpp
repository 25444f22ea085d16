#include "download/ferlask/w_state.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/download_library.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/downloader_services.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/pop_menu.h"
#include "download/ferlask/window_front.h"
#include "platform/core/files.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int column_count = 8; // a to h
constexpr QChar tab = u'\t';

// State codes up to this one are states the row shows by name; the library's
// codes from 100 on are events that change the row otherwise.
constexpr long last_shown_state = 9;

// The shown columns, left to right, with their widths and first headers.
struct ShownColumn {
    char column;
    int width;
    const char* header;
};
constexpr ShownColumn shown_columns[] = {
    {'b', 311, "状态"},     {'e', 704, "数据包名称"}, {'c', 485, "订单号"},
    {'d', 535, "数据包ID"}, {'f', 453, "总大小"},     {'g', 411, "已完成"},
};

int column_index(char column) {
    return column - 'a';
}

} // namespace

w_state::w_state(QWidget* parent)
    : platform::Window(parent), dw_1(new QTableWidget(0, column_count, this)),
      port_(new platform::WindowPort(
          this, [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
              return message == DROVANE_STATE_MESSAGE ? downstate(wparam, lparam) : 0;
          })) {
    setObjectName(QStringLiteral("w_state"));
    setWindowTitle(QStringLiteral("Download..."));
    set_unit_geometry(*this, {0, 0, 3054, 1636});

    dw_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dw_1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dw_1->setSelectionMode(QAbstractItemView::SingleSelection);
    dw_1->setFrameShadow(QFrame::Sunken);
    dw_1->verticalHeader()->hide();
    dw_1->setColumnHidden(column_index('a'), true);
    dw_1->setColumnHidden(column_index('h'), true);
    QHeaderView* header = dw_1->horizontalHeader();
    for (int place = 0; place < int(std::size(shown_columns)); ++place) {
        const ShownColumn& shown = shown_columns[place];
        const int column = column_index(shown.column);
        dw_1->setHorizontalHeaderItem(column,
                                      new QTableWidgetItem(QString::fromUtf8(shown.header)));
        dw_1->setColumnWidth(column, units_to_pixels(shown.width, horizontal_units_to_pixels));
        header->moveSection(header->visualIndex(column), place + 1);
    }
    header->setStretchLastSection(true);
    set_unit_geometry(*dw_1, {0, 0, 3040, 1560});
    dw_1->viewport()->installEventFilter(this);
}

void w_state::open() {
    import_lines(download_library().QoReadAllItemState(tab));
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        set_cell(row, 'e', package_name(cell(row, 'd')));
    download_library().QoBindStateWindow(handle());
    im_popu = new pop_menu(this);
    languagechang();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // To the front once: kept above every window, it would hide the
    // questions that the learner's other windows ask.
    setwindowfront(*this, false);
}

bool w_state::closequery() {
    download_library().QoBindStateWindow(0);
    return true;
}

long w_state::downstate(std::uintptr_t wparam, std::intptr_t lparam) {
    const int row = finditemrow(QString::number(lparam));
    if (row < 1) {
        const int rows = dw_1->rowCount();
        import_lines(download_library().QoReadItemState(long(lparam), tab));
        // An item resumed at the start fetched its package name before:
        // no message says so again.
        if (dw_1->rowCount() > rows)
            if (const QString name = package_name(cell(rows + 1, 'd')); !name.isEmpty())
                set_cell(rows + 1, 'e', name);
        return 0;
    }
    // -1 comes as the unsigned 32-bit word.
    const long code = std::int32_t(std::uint32_t(wparam));
    if (code >= DROVANE_STATE_FAILED && code <= last_shown_state) {
        // A row added before its item's file was read (a resumed item's
        // first message) learns its id and package name from the next one.
        if (cell(row, 'd').isEmpty())
            refresh_row(row, long(lparam));
        set_state(row, QString::number(code));
    } else if (code == DROVANE_STATE_PROGRESS) {
        set_cell(row, 'g',
                 download_library().QoReadItemInfo(DROVANE_FIELD_RECEIVED, std::uint32_t(lparam)));
    } else if (code == DROVANE_STATE_SIZE_KNOWN) {
        refresh_row(row, long(lparam));
    } else if (code == DROVANE_STATE_DELETED) {
        dw_1->removeRow(row - 1);
        dw_1->selectRow(dw_1->currentRow());
    } else if (code == DROVANE_STATE_NAME_FETCHED) {
        set_cell(row, 'e', package_name(cell(row, 'd')));
    }
    return 0;
}

int w_state::finditemrow(const QString& itemindex) const {
    for (int row = 1; row <= dw_1->rowCount(); ++row) {
        if (cell(row, 'a') == itemindex)
            return row;
    }
    return 0;
}

int w_state::setitemstate(const QString& mtype) {
    const int row = dw_1->currentRow() + 1;
    if (row < 1)
        return 1;
    const int slot = cell(row, 'a').toInt();
    const QString action = mtype.toLower();
    if (action == QLatin1String("start"))
        download_library().QoStartDownItem(slot);
    else if (action == QLatin1String("pause"))
        download_library().QoPauseDownItem(slot);
    else if (action == QLatin1String("stop"))
        download_library().QoStopDownItem(slot);
    else if (action == QLatin1String("delete"))
        download_library().QoDeleteDownItem(slot);
    return 1;
}

void w_state::languagechang() {
    setWindowTitle(getlanguagevalue("WDOWNSTATE", "title"));
    set_header('b', getlanguagevalue("WDOWNSTATE", "stState"));
    set_header('e', getlanguagevalue("WDOWNSTATE", "stPackname"));
    set_header('c', getlanguagevalue("WDOWNSTATE", "stOrderID"));
    set_header('d', getlanguagevalue("WDOWNSTATE", "stPackID"));
    set_header('f', getlanguagevalue("WDOWNSTATE", "stCount"));
    set_header('g', getlanguagevalue("WDOWNSTATE", "stDownsize"));
    m_statetext.clear();
    const QString pairs = string_replace(
        string_replace(getlanguagevalue("WDOWNSTATE", "stStateText"), QStringLiteral("="), tab),
        QStringLiteral(";"), QStringLiteral("\r\n"));
    for (const QString& pair : pairs.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = pair.split(tab);
        m_statetext.insert(fields.value(0), fields.value(1));
    }
    fit_state_column();
    show_states();
    if (im_popu)
        im_popu->languagechanged();
}

void w_state::show_states() {
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        set_state(row, cell(row, 'b'));
}

QString w_state::cell(int row, char column) const {
    const QTableWidgetItem* item = dw_1->item(row - 1, column_index(column));
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Each line is one row; its tab-separated fields fill the columns a to h.
void w_state::import_lines(const QString& lines) {
    for (const QString& line : lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(tab);
        const int row = dw_1->rowCount() + 1;
        dw_1->insertRow(row - 1);
        for (char column = 'a'; column < 'a' + column_count; ++column)
            set_cell(row, column, fields.value(column_index(column)));
        set_state(row, fields.value(column_index('b')));
    }
}

// The state column keeps its width unless a state's name, in the language
// and font shown, needs more: a name cut short says nothing.
void w_state::fit_state_column() {
    QStringList names = m_statetext.values();
    names << getlanguagevalue("WDOWNSTATE", "stNotInstalled");
    // The room an item view leaves on either side of a cell's text, and the
    // grid's line.
    const int margins =
        2 * (dw_1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, dw_1) + 1) + 1;
    int width = units_to_pixels(shown_columns[0].width, horizontal_units_to_pixels);
    for (const QString& name : names)
        width = std::max(width, dw_1->fontMetrics().horizontalAdvance(name) + margins);
    dw_1->setColumnWidth(column_index('b'), width);
}

void w_state::set_header(char column, const QString& text) {
    dw_1->horizontalHeaderItem(column_index(column))->setText(text);
}

void w_state::set_cell(int row, char column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, text);
    dw_1->setItem(row - 1, column_index(column), item);
}

// The cell keeps the code and shows its name; a code the language file does
// not name shows as the code. A finished lesson that was not installed says
// so instead.
void w_state::set_state(int row, const QString& code) {
    set_cell(row, 'b', code);
    const bool refused =
        code == QString::number(DROVANE_STATE_FINISHED) && not_installed.contains(cell(row, 'd'));
    dw_1->item(row - 1, column_index('b'))
        ->setText(refused ? getlanguagevalue("WDOWNSTATE", "stNotInstalled")
                          : m_statetext.value(code, code));
}

void w_state::refresh_row(int row, long slot) {
    const QStringList fields = download_library().QoReadItemState(slot, tab).split(tab);
    if (fields.value(0).isEmpty())
        return;
    for (const char column : {'a', 'c', 'd', 'f', 'g', 'h'})
        set_cell(row, column, fields.value(column_index(column)));
    set_state(row, fields.value(column_index('b')));
    set_cell(row, 'e', package_name(fields.value(column_index('d'))));
}

QString w_state::package_name(const QString& id) const {
    return id.isEmpty() ? QString() : filereadtxt2utf8(ls_downpath + id + QStringLiteral(".txt"));
}

void w_state::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    const UnitRect window = unit_geometry(*this);
    const UnitRect grid = unit_geometry(*dw_1);
    set_unit_geometry(*dw_1,
                      {grid.x, grid.y, window.width - grid.x - 30, window.height - grid.y - 100});
}

void w_state::mousedown(const platform::MouseMessage&) {
    if (!isMaximized() && windowHandle())
        windowHandle()->startSystemMove();
}

// A right press on a row shows the menu; below the last row it shows none.
bool w_state::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dw_1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton && dw_1->rowAt(press->position().toPoint().y()) >= 0)
            platform::run_script(QStringLiteral("w_state.dw_1.rbuttondown"),
                                 [&] { im_popu->popup(press->globalPosition().toPoint()); });
    }
    return platform::Window::eventFilter(watched, event);
}

#include "moc_w_state.cpp"

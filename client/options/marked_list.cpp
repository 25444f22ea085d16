/*
 * Keeps a checkable list in which ticking one box clears the others. A tick raises itemChanged,
 * which runs keep_one_marked(); marked_file() later reads the result back from the boxes, so no
 * separate record of the choice exists.
 */
#include "client/options/marked_list.h"

#include <QMouseEvent>

namespace {

constexpr int file_role = Qt::UserRole;

} // namespace

marked_list::marked_list(QWidget* parent) : QListWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShadow(QFrame::Sunken);
    setStyleSheet(QStringLiteral("QListWidget { background: rgb(255, 255, 255); }"
                                 "QListWidget::item:selected { background: rgb(203, 111, 202); "
                                 "color: black; }"));
    connect(this, &QListWidget::itemChanged, this, &marked_list::keep_one_marked);
}

void marked_list::add_row(const QString& name, const QString& file, bool marked) {
    auto* row = new QListWidgetItem(name);
    row->setData(file_role, file);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // Set before the row joins the list, so no itemChanged is raised and the other rows keep their
    // marks. Two rows added as marked both stay so until a box is ticked.
    row->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
    addItem(row);
    if (count() == 1)
        setCurrentRow(0);
}

QString marked_list::marked_file() const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            return item(i)->data(file_role).toString();
    return {};
}

// A press on a row's box goes to the box alone; the row becomes current all
// the same, as a press anywhere else on it makes it.
void marked_list::mousePressEvent(QMouseEvent* event) {
    // A press below the last row finds no item and leaves the current row alone.
    if (QListWidgetItem* row = itemAt(event->position().toPoint()))
        setCurrentItem(row);
    QListWidget::mousePressEvent(event);
}

void marked_list::keep_one_marked(QListWidgetItem* changed) {
    // Clearing a box below raises itemChanged again for that row; returning here ends the
    // recursion.
    if (changed->checkState() != Qt::Checked)
        return;
    for (int i = 0; i < count(); ++i)
        if (item(i) != changed)
            item(i)->setCheckState(Qt::Unchecked);
}

#include "moc_marked_list.cpp"

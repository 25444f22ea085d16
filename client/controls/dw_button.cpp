/*
 * Draws a button's face picture with the caption of the first row centred over it. The setters
 * store their values and ask for a repaint; paintEvent turns the stored layout units into pixels
 * and calls paint_over_face between face and caption, where a derived class adds its own drawing.
 * The face is loaded when its name is set, not on each paint.
 */
#include "client/controls/dw_button.h"

#include "platform/core/files.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/units.h"

#include <QFileInfo>
#include <QPainter>

dw_button::dw_button(QWidget* parent) : Control(parent) {
    setObjectName(QStringLiteral("dw_but"));
    setEnabled(false);
    p_1_ = {QString(), 0, 0, 384, 100};
    txt_ = {119, 20, 233, 56, white_color};
    set_unit_size(384, 100);
    setFont(interface_font(8));
}

// The argument is ignored: an empty row is added at the end, and the returned count is also its
// number for set_txt.
int dw_button::insertrow(int) {
    rows_.append(QString());
    return rowcount();
}

void dw_button::set_txt(int row, const QString& text) {
    // A row outside 1 to rowcount is skipped, so a caption set before the first insertrow is lost.
    if (row >= 1 && row <= rowcount())
        rows_[row - 1] = text;
    update();
}

QString dw_button::txt_value(int row) const {
    return row >= 1 && row <= rowcount() ? rows_[row - 1] : QString();
}

QPixmap dw_button::load(const QString& filename) {
    const QFileInfo file(filename);
    const QString found = find_file_ignoring_case(file.path(), file.fileName());
    // A picture that is not found gives a null pixmap, and paintEvent then draws no face.
    return found.isEmpty() ? QPixmap() : QPixmap(found);
}

void dw_button::set_p_1_filename(const QString& filename) {
    p_1_.filename = filename;
    face_ = load(filename);
    update();
}

void dw_button::set_p_1_size(int width, int height) {
    p_1_.width = width;
    p_1_.height = height;
    update();
}

void dw_button::set_txt_place(int x, int y) {
    txt_.x = x;
    txt_.y = y;
    update();
}

void dw_button::set_txt_width(int width) {
    txt_.width = width;
    update();
}

void dw_button::set_txt_color(long color) {
    txt_.color = color;
    update();
}

QRect dw_button::pixels(int x, int y, int width, int height) {
    // Both edges are converted and then subtracted, so rectangles that share an edge in units
    // share it in pixels. A width converted by itself could round to a gap or an overlap.
    const int left = units_to_pixels(x, horizontal_units_to_pixels);
    const int top = units_to_pixels(y, vertical_units_to_pixels);
    return QRect(left, top, units_to_pixels(x + width, horizontal_units_to_pixels) - left,
                 units_to_pixels(y + height, vertical_units_to_pixels) - top);
}

void dw_button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!face_.isNull())
        painter.drawPixmap(pixels(p_1_.x, p_1_.y, p_1_.width, p_1_.height), face_);
    paint_over_face(painter);
    // Without a row the face and the derived drawing still show; only the caption is left out.
    if (rowcount() < 1)
        return;
    painter.setPen(runtime_color(txt_.color));
    painter.drawText(pixels(txt_.x, txt_.y, txt_.width, txt_.height),
                     Qt::AlignCenter | Qt::TextSingleLine, rows_.first());
}

#include "moc_dw_button.cpp"

/*
 * Adds an icon to the grid: it is loaded when its name is set and drawn by paint_over_face, which
 * the base paintEvent calls before it draws the caption.
 */
#include "client/controls/dw_button2state.h"

#include <QPainter>

dw_button2state::dw_button2state(QWidget* parent) : dw_button(parent) {
    p_2_ = {QString(), 32, 20, 73, 64};
}

void dw_button2state::set_p_2_filename(const QString& filename) {
    p_2_.filename = filename;
    icon_ = load(filename);
    update();
}

// The icon keeps its own size, centred in its place.
void dw_button2state::paint_over_face(QPainter& painter) {
    // With no icon the face stays bare and the caption still follows.
    if (icon_.isNull())
        return;
    const QRect place = pixels(p_2_.x, p_2_.y, p_2_.width, p_2_.height);
    QRect drawn(QPoint(), icon_.size());
    drawn.moveCenter(place.center());
    painter.drawPixmap(drawn.topLeft(), icon_);
}

#include "moc_dw_button2state.cpp"

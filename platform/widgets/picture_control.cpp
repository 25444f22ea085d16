/*
 * Loads the picture when its name is set and keeps it, so painting only draws the stored pixmap
 * over what the base control painted.
 */
#include "platform/widgets/picture_control.h"

#include <QPainter>

namespace platform {

PictureControl::PictureControl(QWidget* parent) : Control(parent) {}

void PictureControl::set_picturename(const QString& path) {
    picturename_ = path;
    picture_ = QPixmap(path);
    update();
}

void PictureControl::set_originalsize(bool original) {
    originalsize_ = original;
    update();
}

void PictureControl::paintEvent(QPaintEvent* event) {
    Control::paintEvent(event);
    // True before a name is set and after a file fails to load.
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (originalsize_)
        painter.drawPixmap(0, 0, picture_);
    else
        painter.drawPixmap(rect(), picture_);
}

} // namespace platform

#include "moc_picture_control.cpp"

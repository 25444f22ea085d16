/*
 * Loads icons from image files and turns every failure into a null icon.
 */
#include "platform/widgets/icon_images.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>

namespace platform {

QIcon load_icon_file(const QString& file) {
    const QIcon icon(file);
    // An icon made from an unreadable file need not be null, so its sizes are checked.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

QIcon extract_icon(const QString& file, int index) {
    QImageReader reader(file);
    // Image 0 is read without a jump, which formats holding a single image may refuse.
    if (index < 0 || (index > 0 && !reader.jumpToImage(index)))
        return {};
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon program_icon() {
    return QGuiApplication::windowIcon();
}

} // namespace platform

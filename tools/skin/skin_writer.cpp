/*
 * Turns one table entry into a file: a text goes out as raw bytes, while a look is painted in
 * memory and then encoded. The entry's own name picks the encoding, not `path`, and nothing here
 * creates the folder that `path` lies in.
 */
#include "tools/skin/skin_writer.h"

#include "tools/skin/gif_writer.h"
#include "tools/skin/icon_writer.h"

#include <QFile>

namespace {

QImage drawn(const Look& look, QSize size, QImage::Format format, Qt::GlobalColor ground) {
    QImage image(size, format);
    image.fill(ground);
    look(image);
    return image;
}

} // namespace

bool write_skin_file(const SkinFile& file, const QString& path) {
    if (!file.look) {
        QFile text(path);
        return text.open(QIODevice::WriteOnly) && text.write(file.text) == file.text.size();
    }
    // A pointer is an icon file of the same layout, read whole by the client.
    if (file.name.endsWith(QStringLiteral(".ico")) || file.name.endsWith(QStringLiteral(".cur"))) {
        std::vector<QImage> images;
        for (const QSize size : file.sizes)
            images.push_back(drawn(file.look, size, QImage::Format_ARGB32, Qt::transparent));
        return write_icon_group(images, path);
    }
    // The ground is opaque white, so the image has transparent pixels only where the look clears
    // them itself.
    if (file.name.endsWith(QStringLiteral(".gif")))
        return write_gif(drawn(file.look, file.sizes.front(), QImage::Format_ARGB32, Qt::white),
                         path);
    // RGB32 carries no alpha, which JPEG cannot store.
    const QImage image = drawn(file.look, file.sizes.front(), QImage::Format_RGB32, Qt::white);
    if (file.name.endsWith(QStringLiteral(".jpg")))
        return image.save(path, "JPG", 95);
    return image.save(path, "BMP");
}

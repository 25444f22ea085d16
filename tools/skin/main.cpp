// Draws the skin folder and the program's icon: every file of the skin table,
// into the application folder given.
#include "tools/skin/gif_writer.h"
#include "tools/skin/icon_writer.h"
#include "tools/skin/skin_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The fill comes first because a new QImage holds uninitialised pixels; `ground` then stays
// visible wherever the look paints nothing.
QImage drawn(const Look& look, QSize size, QImage::Format format, Qt::GlobalColor ground) {
    QImage image(size, format);
    image.fill(ground);
    look(image);
    return image;
}

bool write(const SkinFile& file, const QString& path) {
    if (!file.look) {
        // An entry without a look is written as raw bytes. Comparing the count with the full size
        // makes a short write fail, while an empty text succeeds with 0 == 0.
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
    if (file.name.endsWith(QStringLiteral(".gif")))
        return write_gif(drawn(file.look, file.sizes.front(), QImage::Format_ARGB32, Qt::white),
                         path);
    const QImage image = drawn(file.look, file.sizes.front(), QImage::Format_RGB32, Qt::white);
    if (file.name.endsWith(QStringLiteral(".jpg")))
        return image.save(path, "JPG", 95);
    return image.save(path, "BMP");
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object exists, since its constructor chooses the platform plugin;
    // offscreen lets the drawing run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Counted after the constructor, which takes Qt's own options out of argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin <application folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const SkinFile& file : skin_table()) {
        const QString path = folder.filePath(file.name);
        // The folder is made first because opening a file creates no directories. The first
        // failure ends the run and leaves the files already written in place.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !write(file, path)) {
            std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

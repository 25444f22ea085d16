// Draws the skin: every picture and frame file of the skin table, into the
// folder given.
#include "tools/skin/gif_writer.h"
#include "tools/skin/skin_table.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool write(const SkinFile& file, const QDir& folder) {
    const QString path = folder.filePath(file.name);
    if (!file.look) {
        QFile text(path);
        return text.open(QIODevice::WriteOnly) && text.write(file.text) == file.text.size();
    }
    const bool gif = file.name.endsWith(QStringLiteral(".gif"));
    QImage image(file.size, gif ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::white);
    file.look(image);
    if (gif)
        return write_gif(image, path);
    if (file.name.endsWith(QStringLiteral(".jpg")))
        return image.save(path, "JPG", 95);
    return image.save(path, "BMP");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin <skin folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "skin: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const SkinFile& file : skin_table()) {
        if (!write(file, folder)) {
            std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(file.name));
            return 1;
        }
    }
    return 0;
}

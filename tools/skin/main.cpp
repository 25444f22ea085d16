// Draws the skin folder and the program's icon: every file of the skin table,
// into the application folder given.
#include "tools/skin/skin_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skin <application folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const SkinFile& file : skin_table()) {
        const QString path = folder.filePath(file.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !write_skin_file(file, path)) {
            std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

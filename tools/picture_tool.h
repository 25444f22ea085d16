#pragma once

// What the build's one-picture tools share: they take the output file as
// their one argument, draw without a display, and save in the given format.

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <functional>

inline int draw_picture_file(int argc, char** argv, const char* tool, const char* format,
                             const std::function<QImage()>& draw) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <picture file>\n", tool);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!draw().save(QString::fromLocal8Bit(argv[1]), format, 95)) {
        std::fprintf(stderr, "%s: cannot write %s\n", tool, argv[1]);
        return 1;
    }
    return 0;
}

// Copies as another program does, on the X display in $DISPLAY: puts its
// first argument as plain text and its second as HTML on the clipboard and
// the selection, prints "owner" once it holds both, and ends when its
// standard input does, leaving them without an owner.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        auto* data = new QMimeData;
        data->setText(QString::fromUtf8(argv[1]));
        data->setHtml(QString::fromUtf8(argv[2]));
        clipboard->setMimeData(data, mode);
    }
    if (!clipboard->ownsClipboard() || !clipboard->ownsSelection()) {
        std::puts("not the owner");
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    std::puts("owner");
    std::fflush(stdout);
    return app.exec();
}

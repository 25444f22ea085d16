// The downloader's program, its own run `run_ferlask`, for the tests that
// start it as a process where it shows a message box: each box is said on
// the standard error, "box: <text>", and ends the program's event loops with
// status 3, as no hand is there to take it.

#include "download/ferlask/program.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

namespace {

void watch_boxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        std::fprintf(stderr, "box: %s\n", qUtf8Printable(box->text()));
        timer->stop();
        QCoreApplication::exit(3);
    });
    timer->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watch_boxes)

int main(int argc, char** argv) {
    return run_ferlask(argc, argv);
}

// The recording side of the wave control's test against a real sound server:
//   sonarik_recorder <wave file> <blocks>
// records with a wave control from the machine's default input until the
// recording holds <blocks> blocks, or for ten seconds, then stops, saves the
// recording to <wave file> and ends with 0. It ends with 1 when no recording
// starts within five seconds and with 2 on wrong arguments.
#include "wavectl/sonarik.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const qint64 frames = QByteArray(argv[2]).toLongLong() * Sonarik::block_bytes / 2;
    Sonarik control;
    bool started = false;
    bool stopping = false;
    QObject::connect(&control, &Sonarik::RecStart, [&] { started = true; });
    QObject::connect(&control, &Sonarik::RecStop,
                     [&] { QCoreApplication::exit(control.SaveFile(file) == 1 ? 0 : 1); });
    QElapsedTimer clock;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!started && clock.hasExpired(5000))
            QCoreApplication::exit(1);
        if (started && !stopping && (control.GetLength() >= frames || clock.hasExpired(10000))) {
            stopping = true;
            control.RECstop();
        }
    });
    clock.start();
    watch.start(20);
    control.RECstart();
    return QApplication::exec();
}

#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

// An X server of the test's own, on a display it picks itself, for a probe
// program that must meet a real display: its timers, pointer or clipboard.
class OwnXDisplay {
  public:
    OwnXDisplay() {
        server_.start(QStandardPaths::findExecutable("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
        if (server_.waitForStarted() && server_.waitForReadyRead(20000))
            display_ = QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~OwnXDisplay() {
        server_.terminate();
        server_.waitForFinished();
    }
    OwnXDisplay(const OwnXDisplay&) = delete;
    OwnXDisplay& operator=(const OwnXDisplay&) = delete;

    static bool available() { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }

    // ":<number>", or empty when the server did not come up.
    QString display() const { return display_.isEmpty() ? QString() : ':' + display_; }

    // This process's environment with Qt sent to the display.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // The display stack's own allocations kept until exit are not the
        // probes' subject; memory errors still end them.
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           (sanitizer.isEmpty() ? QString() : sanitizer + ':') + "detect_leaks=0");
        return environment;
    }

    // Runs `program` on the display in `probe` to its end, within a minute;
    // false when the display is not up or the program did not end.
    bool run(QProcess& probe, const QString& program) const {
        if (display().isEmpty())
            return false;
        probe.setProcessEnvironment(environment());
        probe.start(program, {});
        return probe.waitForFinished(60000);
    }

  private:
    QProcess server_;
    QString display_;
};

// A paste into a text box while the program that copied hangs, on the X
// display in $DISPLAY: starts `clipboard_owner`, stops it (SIGSTOP) once it
// holds the copy, presses ctrl+v in a shown `TextBox` and prints how many
// milliseconds the paste held the window, then lets the owner go on and end.
// The clipboard is not read before the paste, so the paste asks afresh.
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::TextBox box;
    box.show();
    if (!QTest::qWaitForWindowExposed(&box, 20000)) {
        std::puts("never shown");
        return 1;
    }
    QProcess owner;
    owner.start(QStringLiteral(CLIPBOARD_OWNER_PROGRAM), {QStringLiteral("copied"), QString()});
    if (!owner.waitForReadyRead(20000) || owner.readLine().trimmed() != "owner") {
        std::puts("no copy");
        return 1;
    }
    kill(pid_t(owner.processId()), SIGSTOP);
    box.setFocus();
    QElapsedTimer held;
    held.start();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    std::printf("%lld\n", static_cast<long long>(held.elapsed()));
    kill(pid_t(owner.processId()), SIGCONT);
    owner.closeWriteChannel();
    return owner.waitForFinished(20000) ? 0 : 1;
}

// The other program in the tests of window messages between programs:
//   message_peer <token> <partner handle> <partner token>
// makes a window that takes messages carrying <token>, writes its handle as
// the first line of its standard output and answers
//   wm_user+1 (w, l): writes "got w l" and returns w + l;
//   wm_user+2 (w, l): posts wm_user+1 (w, l) to the partner with the
//     partner's token, writes "sending", sends it the same, writes
//     "sent back <result>" and returns the result + 1000;
//   wm_user+3: ends the program at once, leaving the message unanswered.
// It runs until it is ended.
#include "platform/core/window_messages.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line) {
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const WindowHandle partner = QByteArray(argv[2]).toInt();
    set_message_token(partner, argv[3]);
    QObject window;
    platform::WindowPort port(&window, [&](unsigned message, std::uintptr_t w, std::intptr_t l) {
        switch (message - wm_user) {
        case 1:
            say("got " + QByteArray::number(quint64(w)) + ' ' + QByteArray::number(qint64(l)));
            return long(w) + long(l);
        case 2: {
            post_message(partner, wm_user + 1, w, l);
            say("sending");
            const long result = send_message(partner, wm_user + 1, w, l);
            say("sent back " + QByteArray::number(qint64(result)));
            return result + 1000;
        }
        case 3:
            _exit(0);
        }
        return 0L;
    });
    port.accept_messages_with(argv[1]);
    say(QByteArray::number(port.handle()));
    return app.exec();
}

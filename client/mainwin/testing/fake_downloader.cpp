// A stand-in for the lesson-pack downloader in the main window's tests: it
// speaks the downloader's side of the window messages as a real second
// process. A test copies it as "Ferlask" into the application folder; the
// main window starts it, and the test then reads what it did and tells it
// what to do, both through files in its start folder:
//
// fake_downloader.log, one line per event, in order:
//   "arguments <the one argument>", "password <line 1 of the input>",
//   "token <line 2>", "send 1 returned <n>", "beat" for each heartbeat,
//   "command <w>" for each downloader command, "send 3 returned <n>",
//   "send 0 returned <n>", "beats stopped" and "waiting for command 1" once
//   those orders are in force, and "exit" last.
// fake_downloader.do, lines the test appends, each obeyed once:
//   "stop beating"         no more heartbeats;
//   "report pack"          sends notification 3 and logs its result;
//   "close"                sends notification 0, then exits;
//   "report pack on 1"     command 1 then sends notification 3 from
//                          inside its handler before it returns.
//
// Command 4 answers the heartbeat, command 5 exits without a notification,
// and after six unanswered beats it sends notification 0 and exits, as the
// real downloader does. The heartbeat comes every 2 seconds, or every
// $FAKE_DOWNLOADER_BEAT_MS milliseconds.
#include "download/ferlask/downloader_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int beats_before_giving_up = 6;

void log(const QByteArray& line) {
    QFile file(QStringLiteral("fake_downloader.log"));
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

QByteArray input_line() {
    char line[256] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return {};
    return QByteArray(line).chopped(QByteArray(line).endsWith('\n') ? 1 : 0);
}

class FakeDownloader : public QObject {
  public:
    FakeDownloader(WindowHandle main_window, const QByteArray& token)
        : main_window_(main_window),
          port_(this, [this](unsigned message, std::uintptr_t w, std::intptr_t) {
              if (message == downloader_command)
                  obey(w);
              return 0L;
          }) {
        port_.accept_messages_with(token);
        set_message_token(main_window_, token);
        notify(downloader_started, port_.handle());
        connect(&beat_, &QTimer::timeout, this, &FakeDownloader::beat);
        beat_.start(qEnvironmentVariableIntValue("FAKE_DOWNLOADER_BEAT_MS") > 0
                        ? qEnvironmentVariableIntValue("FAKE_DOWNLOADER_BEAT_MS")
                        : 2000);
        connect(&poll_, &QTimer::timeout, this, &FakeDownloader::read_orders);
        poll_.start(50);
    }

  private:
    void notify(std::uintptr_t code, std::intptr_t lparam) {
        const long result = send_message(main_window_, downloader_notification, code, lparam);
        log("send " + QByteArray::number(quint64(code)) + " returned " +
            QByteArray::number(qint64(result)));
    }

    void quit() {
        beat_.stop();
        poll_.stop();
        log("exit");
        QCoreApplication::exit(0);
    }

    void beat() {
        if (unanswered_ >= beats_before_giving_up) {
            notify(downloader_closing, 0);
            quit();
            return;
        }
        ++unanswered_;
        post_message(main_window_, downloader_notification, downloader_heartbeat, 0);
        log("beat");
    }

    void obey(std::uintptr_t code) {
        log("command " + QByteArray::number(quint64(code)));
        if (code == downloader_heartbeat_answer)
            unanswered_ = 0;
        else if (code == downloader_quit)
            quit();
        else if (code == downloader_show_list && report_on_command_1_)
            notify(downloader_installed, 0);
    }

    // Only whole lines count, so a line the test is still writing waits.
    void read_orders() {
        QFile file(QStringLiteral("fake_downloader.do"));
        if (!file.open(QIODevice::ReadOnly) || !file.seek(orders_read_))
            return;
        const QByteArray unread = file.readAll();
        const qsizetype end = unread.lastIndexOf('\n') + 1;
        orders_read_ += end;
        for (const QByteArray& order : unread.left(end).split('\n')) {
            if (!poll_.isActive())
                return;
            obey_order(order.trimmed());
        }
    }

    void obey_order(const QByteArray& order) {
        if (order == "stop beating") {
            beat_.stop();
            log("beats stopped");
        } else if (order == "report pack") {
            notify(downloader_installed, 0);
        } else if (order == "report pack on 1") {
            report_on_command_1_ = true;
            log("waiting for command 1");
        } else if (order == "close") {
            notify(downloader_closing, 0);
            quit();
        }
    }

    const WindowHandle main_window_;
    platform::WindowPort port_;
    QTimer beat_;
    QTimer poll_;
    int unanswered_ = 0;
    qint64 orders_read_ = 0;
    bool report_on_command_1_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray argument = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    log("arguments " + argument);
    const QByteArray password = input_line();
    const QByteArray token = input_line();
    log("password " + password);
    log("token " + token);
    const QList<QByteArray> fields = argument.split('\t');
    if (fields.size() != 7)
        return 2;
    FakeDownloader downloader(fields[2].toInt(), token);
    return app.exec();
}

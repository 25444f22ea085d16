// The updater with a user at it, for the tests of its end. The user answers
// the question before a new update with Yes, or with No where the variable
// UPDATE_USER_ANSWER is "no", and takes the box of a refused address with
// OK; each box it answers is written on the standard output, "box: <text>",
// and the first state the tray's tip shows after the answer, "shown: <state
// text> after <ms> ms".
// Once a line comes on its standard input, it brings the window up from the
// tray where it is hidden and clicks Abort. Any other message box is said on
// the standard error and ends the program with status 3. After the
// program's end it writes the threads it leaves, "threads: <names>".

#include "platform/testing/thread_names.h"
#include "platform/widgets/tray_icon.h"
#include "updater/program.h"
#include "updater/update_settings.h"
#include "updater/w_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class User : public QObject {
  public:
    explicit User(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, &User::step);
        timer_.start(10);
        connect(&input_, &QSocketNotifier::activated, this, &User::abort);
    }

  private:
    enum class Stage { Asked, Waiting, Showing, Aborting };

    // What the user does runs after the step, since a timer does not fire
    // again in the event loop of a box its own handler opened.
    void step() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            const QString text = box ? box->text() : modal->windowTitle();
            if (stage_ == Stage::Asked && box && text == text_of("strmsg_questionupdate")) {
                say(text);
                stage_ = Stage::Waiting;
                const bool yes = qgetenv("UPDATE_USER_ANSWER") != "no";
                then([this, button = box->button(yes ? QMessageBox::Yes : QMessageBox::No)] {
                    answered_.start();
                    click(button);
                });
            } else if (stage_ == Stage::Asked && box && text == text_of("strmsg_refused")) {
                say(text);
                stage_ = Stage::Waiting;
                then([button = box->button(QMessageBox::Ok)] { click(button); });
            } else {
                fail("a window the user did not ask for: " + text);
            }
            return;
        }
        w_main* window = global_window<w_main>();
        // The tip is the window's title until the first state comes.
        if (stage_ == Stage::Waiting && !shown_ && window &&
            window->tray_tip_text().contains(u'\n')) {
            shown_ = true;
            std::printf("shown: %s after %lld ms\n",
                        qUtf8Printable(window->tray_tip_text().section(u'\n', 1)),
                        static_cast<long long>(answered_.elapsed()));
            std::fflush(stdout);
        }
        if (stage_ == Stage::Showing && window && window->isVisible()) {
            stage_ = Stage::Aborting;
            then([window] { click(window->cb_2); });
        }
    }

    static QString text_of(const char* key) {
        return getlanguagevalue(QStringLiteral("WMAIN"), QString::fromLatin1(key));
    }

    static void say(const QString& text) {
        std::printf("box: %s\n", qUtf8Printable(text));
        std::fflush(stdout);
    }

    void then(const std::function<void()>& action) {
        QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
    }

    // Where a notification area hides the window, the user clicks its icon
    // there first.
    void abort() {
        char line[64];
        [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        input_.setEnabled(false);
        w_main* window = global_window<w_main>();
        if (stage_ != Stage::Waiting || !window)
            return fail("no download to abort");
        stage_ = Stage::Showing;
        if (window->isVisible())
            return;
        auto* tray = window->findChild<QSystemTrayIcon*>();
        if (!tray)
            return fail("the window is hidden and has no tray icon");
        emit tray->activated(QSystemTrayIcon::Trigger);
    }

    void fail(const QString& why) {
        std::fprintf(stderr, "user: %s\n", qUtf8Printable(why));
        timer_.stop();
        QCoreApplication::exit(3);
    }

    Stage stage_ = Stage::Asked;
    QElapsedTimer answered_;
    bool shown_ = false;
    QTimer timer_;
    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
};

void start_user() {
    // As on most desktops, the window has a notification area to hide in.
    platform::set_tray_available(true);
    new User(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_user)

int main(int argc, char** argv) {
    const int result = run_update(argc, argv);
    std::printf("threads:%s\n", qUtf8Printable(testing_support::thread_names()));
    return result;
}

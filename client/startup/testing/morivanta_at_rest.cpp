// The morivanta program with a learner who logs in as MORIVANTA_LEARNER_ID
// and MORIVANTA_LEARNER_PASSWORD say and then leaves the main window alone,
// for the measure of what the client costs at rest. "main window" goes to
// the standard output once the main window shows; a line on the standard
// input closes it. Any message box is said on the standard error and ends
// the program with status 3. Once the main window shows, nothing of the
// probe's own runs until that line.

#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "client/startup/program.h"
#include "client/startup/testing/learner_login.h"
#include "platform/core/files.h"
#include "platform/testing/memory_secret_store.h"
#include "platform/widgets/window.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

class RestingLearner : public QObject {
  public:
    explicit RestingLearner(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, &RestingLearner::step);
        timer_.start(10);
        connect(&input_, &QSocketNotifier::activated, this, &RestingLearner::close_main_window);
    }

  private:
    // The login runs after the step, as a timer does not fire again in the
    // event loop of a box its own handler opened.
    void step() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            std::fprintf(stderr, "learner: a window the learner did not ask for: %s\n",
                         qUtf8Printable(box ? box->text() : modal->windowTitle()));
            timer_.stop();
            QCoreApplication::exit(3);
            return;
        }
        w_login* login = global_window<w_login>();
        w_main* main = global_window<w_main>();
        if (!logging_in_ && login && login->isVisible()) {
            logging_in_ = true;
            QMetaObject::invokeMethod(
                this, [login] { log_in_as_learner(*login); }, Qt::QueuedConnection);
        } else if (logging_in_ && !login && main && main->isVisible()) {
            timer_.stop();
            std::printf("main window\n");
            std::fflush(stdout);
        }
    }

    void close_main_window() {
        char line[64];
        [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        input_.setEnabled(false);
        if (w_main* main = global_window<w_main>())
            click(main->p_close);
        else
            QCoreApplication::exit(3);
    }

    bool logging_in_ = false;
    QTimer timer_;
    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
    // A desktop without a store of secrets, as on the test machine.
    const testing_support::MemorySecrets no_store_{testing_support::MemorySecrets::Store::Missing};
};

void start_learner() {
    new RestingLearner(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_learner)

int main(int argc, char** argv) {
    return run_morivanta(argc, argv, current_directory());
}

// The morivanta program with a learner at it, for the test of its end while
// a lesson request waits. The learner logs in as MORIVANTA_LEARNER_ID and
// MORIVANTA_LEARNER_PASSWORD say, asks for the first missing lesson of the
// tree with Study and the question's Yes, and closes the main window with its
// close box once a line comes on its standard input. Any other message box
// is said on the standard error and ends the program with status 3. Its
// application folder is MORIVANTA_LEARNER_APP_FOLDER, or else the folder it
// starts in. After the program's end it writes the threads it leaves,
// "threads: <names>".

#include "client/app/settings.h"
#include "client/controls/control_button.h"
#include "client/controls/control_picbutton.h"
#include "client/library/control_locallessons.h"
#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "client/startup/program.h"
#include "client/startup/testing/learner_login.h"
#include "platform/core/files.h"
#include "platform/testing/memory_secret_store.h"
#include "platform/testing/thread_names.h"
#include "platform/widgets/window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

class Learner : public QObject {
  public:
    explicit Learner(QObject* parent) : QObject(parent) {
        connect(&timer_, &QTimer::timeout, this, &Learner::step);
        timer_.start(10);
        connect(&input_, &QSocketNotifier::activated, this, &Learner::close_main_window);
    }

  private:
    enum class Stage { LoggingIn, Asking, Answering, Waiting, Closing };

    // Each stage waits for the window it works on; a box the learner did
    // not ask for ends the run. What the learner does runs after the step,
    // since a timer does not fire again in the event loop of a box its own
    // handler opened.
    void step() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            const QString text = box ? box->text() : modal->windowTitle();
            if (stage_ == Stage::Answering && box &&
                text == getlanguagevalue("WMAIN", "msgqDownlesson")) {
                stage_ = Stage::Waiting;
                then([button = box->button(QMessageBox::Yes)] { click(button); });
            } else {
                fail("a window the learner did not ask for: " + text);
            }
            return;
        }
        w_login* login = global_window<w_login>();
        w_main* main = global_window<w_main>();
        if (stage_ == Stage::LoggingIn && login && login->isVisible()) {
            stage_ = Stage::Asking;
            then([login] { log_in_as_learner(*login); });
        } else if (stage_ == Stage::Asking && !login && main && main->isVisible()) {
            stage_ = Stage::Answering;
            then([this, main] { ask_for_missing_lesson(*main->uo_lessonlist); });
        }
    }

    void then(const std::function<void()>& action) {
        QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
    }

    // The learner opens the first material and studies its first lesson.
    void ask_for_missing_lesson(control_locallessons& lessons) {
        QTreeWidget* tree = lessons.tv_1;
        QTreeWidgetItem* root = tree->topLevelItem(0);
        if (!root || root->childCount() == 0 || root->child(0)->childCount() == 0)
            return fail("no material in the lesson tree");
        QTreeWidgetItem* material = root->child(0)->child(0);
        tree->scrollToItem(material);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(material).center());
        QTest::keyClick(tree, Qt::Key_Right);
        if (material->childCount() == 0)
            return fail("the material shows no lesson");
        QTreeWidgetItem* lesson = material->child(0);
        tree->scrollToItem(lesson);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(lesson).center());
        if (tree->currentItem() != lesson)
            return fail("the lesson is not selected");
        click(lessons.cb_study);
    }

    void close_main_window() {
        char line[64];
        [[maybe_unused]] const ssize_t got = ::read(STDIN_FILENO, line, sizeof line);
        input_.setEnabled(false);
        w_main* main = global_window<w_main>();
        if (stage_ != Stage::Waiting || !main)
            return fail("no lesson request to end the program during");
        stage_ = Stage::Closing;
        click(main->p_close);
    }

    void fail(const QString& why) {
        std::fprintf(stderr, "learner: %s\n", qUtf8Printable(why));
        timer_.stop();
        QCoreApplication::exit(3);
    }

    Stage stage_ = Stage::LoggingIn;
    QTimer timer_;
    QSocketNotifier input_{STDIN_FILENO, QSocketNotifier::Read};
    // A desktop without a store of secrets, as on the test machine.
    const testing_support::MemorySecrets no_store_{testing_support::MemorySecrets::Store::Missing};
};

void start_learner() {
    new Learner(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_learner)

int main(int argc, char** argv) {
    // The probe lies apart from the application folder it runs for.
    const QString application = qEnvironmentVariable("MORIVANTA_LEARNER_APP_FOLDER");
    const int result =
        run_morivanta(argc, argv, application.isEmpty() ? current_directory() : application);
    std::printf("threads:%s\n", qUtf8Printable(testing_support::thread_names()));
    return result;
}

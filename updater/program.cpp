#include "updater/program.h"

#include "platform/core/files.h"
#include "platform/core/learner_environment.h"
#include "platform/core/shutdown.h"
#include "platform/widgets/application_folder.h"
#include "updater/update_startup.h"
#include "updater/w_main.h"

#include <QApplication>

int run_update(int argc, char** argv) {
    platform::keep_learner_environment();
    const QString program_folder = program_directory();
    const std::optional<QString> started_in = platform::leave_foreign_folder(program_folder);
    QApplication qt(argc, argv);
    if (started_in) {
        platform::say_not_application_folder(QStringLiteral("Morivanta Update"), *started_in,
                                             program_folder);
        return 1;
    }
    // Ends the long-lived parts after the windows, before the application.
    const platform::ProgramParts parts;
    const std::unique_ptr<QLockFile> lock = take_updater_lock();
    if (!lock)
        return 0;
    if (!velmoriaupdate_open(QApplication::arguments().mid(1).join(u' ')))
        return 0;
    // The window may live hidden as a tray icon; the program ends with it.
    QApplication::setQuitOnLastWindowClosed(false);
    w_main* window = window_open<w_main>();
    // Its open may have closed it already: the answer No, or a refused
    // address. Its deletion, asked for before the loop runs, is never taken
    // up by that loop, whose level it waits to see left: it is done here and
    // the program ends, its lock with it.
    if (window->closed()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    }
    QObject::connect(window, &QObject::destroyed, &qt, &QApplication::quit);
    return QApplication::exec();
}

#include "download/ferlask/program.h"

#include "download/ferlask/downloader_startup.h"
#include "download/ferlask/w_main.h"
#include "platform/core/files.h"
#include "platform/core/learner_environment.h"
#include "platform/core/private_files.h"
#include "platform/core/shutdown.h"
#include "platform/widgets/application_folder.h"

#include <QApplication>
#include <QPointer>

int run_ferlask(int argc, char** argv) {
    platform::keep_learner_environment();
    const QString program_folder = program_directory();
    const std::optional<QString> started_in = platform::leave_foreign_folder(program_folder);
    platform::keep_new_files_private();
    QApplication qt(argc, argv);
    if (started_in) {
        platform::say_not_application_folder(QStringLiteral("Morivanta Downloader"), *started_in,
                                             program_folder);
        return 1;
    }
    // Ends the long-lived parts after the windows, before the application.
    const platform::ProgramParts parts;
    // The control window is hidden; the program ends with it, not with the
    // last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    velmoriadown_open(QApplication::arguments().mid(1).join(u' '));
    read_private_input(stdin);
    window_open<w_main>();
    const int result = QApplication::exec();
    // The hints and the list still open end with the program.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
    return result;
}

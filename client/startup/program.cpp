/*
 * Carries the client from process set-up through opening and the message loop to an exit status. A
 * foreign starting folder or a failed opening gives 1; otherwise the loop's own result is
 * returned.
 */
#include "client/startup/program.h"

#include "client/startup/application.h"
#include "platform/core/files.h"
#include "platform/core/learner_environment.h"
#include "platform/core/private_files.h"
#include "platform/core/runtime_error.h"
#include "platform/core/shutdown.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/application_folder.h"

#include <QApplication>

int run_morivanta(int argc, char** argv, const std::optional<QString>& application_folder) {
    platform::keep_learner_environment();
    platform::keep_new_files_private();
    const QString program_folder = application_folder.value_or(program_directory());
    // Must precede QApplication: with "." on PATH, the toolkit could launch a program, such as
    // dbus-launch, from the folder the client was started in.
    const std::optional<QString> started_in = platform::leave_foreign_folder(program_folder);
    platform::prepare_web_engine();
    QApplication qt(argc, argv);
    if (started_in) {
        platform::say_not_application_folder(QStringLiteral("Morivanta"), *started_in,
                                             program_folder);
        return 1;
    }
    // Ends the long-lived parts after the windows, before the application.
    const platform::ProgramParts parts;
    // Declared after `parts`, so it is destroyed first, on the early return too.
    morivanta_application morivanta(program_folder);
    morivanta.create();
    // Drops the program name: arguments `morivanta a b` give "a b".
    const QString commandline = QApplication::arguments().mid(1).join(u' ');
    // A start-up that fails has been reported; end rather than linger with no window.
    bool opened = false;
    if (!platform::run_script(QStringLiteral("morivanta.open"),
                              [&] { opened = morivanta.open(commandline); }) ||
        !opened)
        return 1;
    const int result = QApplication::exec();
    morivanta.destroy();
    return result;
}

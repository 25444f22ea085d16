#include "installer/install_globals.h"
#include "installer/install_startup.h"
#include "installer/w_main.h"
#include "platform/core/learner_environment.h"
#include "platform/core/private_files.h"
#include "platform/core/shutdown.h"
#include "platform/widgets/environment.h"

#include <QApplication>

// The command line is not read: the installer always works on the
// application folder the setup recorded.
int main(int argc, char** argv) {
    platform::keep_learner_environment();
    platform::keep_new_files_private();
    QApplication qt(argc, argv);
    // Ends the long-lived parts after the windows, before the application.
    const platform::ProgramParts parts;
    QApplication::setApplicationName(QStringLiteral("velmoriainstall_service"));
    if (!velmoriainstall_open())
        return 0;
    set_application_icon(g_appdir + QStringLiteral("morivanta.ico"));
    window_open<w_main>();
    return QApplication::exec();
}

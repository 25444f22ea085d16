#include "installer/install_startup.h"

#include "installer/install_globals.h"
#include "platform/core/install_folder.h"
#include "platform/widgets/message_box.h"

bool velmoriainstall_open() {
    g_appdir = install_folder();
    if (!g_appdir.isEmpty())
        return true;
    message_box(QStringLiteral("Message"),
                QStringLiteral("Morivanta is not installed on this computer. Please install it "
                               "before you install lesson packages."));
    return false;
}

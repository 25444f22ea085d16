#include "updater/update_startup.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/runtime_folder.h"
#include "updater/update_globals.h"
#include "updater/update_settings.h"

namespace {

const QString fallback_language = QStringLiteral("en.ini");

} // namespace

std::unique_ptr<QLockFile> take_updater_lock() {
    const QString folder = platform::program_message_folder();
    if (folder.isEmpty())
        return nullptr;
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("update.lock"));
    // A lock whose updater has died is taken over at once.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

bool velmoriaupdate_open(const QString& commandline) {
    g_currentdir = current_directory();
    g_curlanguageini = read_profile_string(g_currentdir + QStringLiteral("Morivanta.ini"),
                                           QStringLiteral("SYSTEM"), QStringLiteral("LANGUAGE"),
                                           fallback_language);
    if (!file_exists(update_folder() + g_curlanguageini))
        g_curlanguageini = fallback_language;
    if (commandline.isEmpty())
        return false;
    g_downurl = commandline;
    return true;
}

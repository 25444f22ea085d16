#include "updater/update_startup.h"

#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/core/runtime_folder.h"
#include "platform/widgets/environment.h"
#include "updater/update_globals.h"
#include "updater/update_settings.h"

#include <QDir>

namespace {

constexpr char fallback_language[] = "en.ini";

} // namespace

// The lock lies apart from the folder of the messages between programs, so
// that an updater runs also when those are off.
std::unique_ptr<QLockFile> take_updater_lock() {
    const QString folder = platform::user_cache_folder();
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("morivanta-update.lock"));
    // A lock whose updater has died is taken over at once.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return lock;
}

bool velmoriaupdate_open(const QString& commandline) {
    set_application_name(QStringLiteral("velmoriaupdate"));
    g_currentdir = current_directory();
    set_application_icon(g_currentdir + QStringLiteral("morivanta.ico"));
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

/*
 * Settles where the message sockets live and refuses a folder that others could get into. A path
 * is chosen from the environment, then made and checked, and the result, usable or empty, is kept
 * in a static. A failure is kept as well, so later calls neither try again nor report it twice.
 */
#include "platform/core/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A folder in /tmp could be made first by another user, which would turn
// the messages off; the home is the user's own.
QString chosen_path() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/morivanta");
    const QString cache = user_cache_folder();
    // `make_private_folder` makes one level only, so the cache folder has to exist before it.
    QDir().mkpath(cache);
    return cache + QStringLiteral("morivanta-runtime");
}

} // namespace

QString user_cache_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u'/';
}

QString make_private_folder(const QString& path, QString* problem) {
    const QByteArray name = QFile::encodeName(path);
    // A folder that is already there is no failure here: the checks below decide whether it will
    // do.
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    struct stat info {};
    // `lstat` looks at a link itself, where `stat` would follow it and see only its target.
    if (lstat(name.constData(), &info) != 0) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    // An existing folder is judged, not repaired: mode 0750 leaves 050 under the mask 077 and is
    // refused.
    if (S_ISLNK(info.st_mode))
        *problem = QStringLiteral("a symbolic link");
    else if (!S_ISDIR(info.st_mode))
        *problem = QStringLiteral("not a folder");
    else if (info.st_uid != getuid())
        *problem = QStringLiteral("owned by another user");
    else if ((info.st_mode & 077) != 0)
        *problem = QStringLiteral("open to other users");
    else
        return path + u'/';
    return {};
}

QString program_message_folder() {
    // Never destroyed: a program's messages may still be sent after main.
    static const QString& folder = *new QString([] {
        const QString path = chosen_path();
        QString problem;
        const QString made = make_private_folder(path, &problem);
        if (made.isEmpty())
            std::fprintf(stderr, "No messages between programs: %s: %s\n", qPrintable(path),
                         qPrintable(problem));
        return made;
    }());
    return folder;
}

} // namespace platform

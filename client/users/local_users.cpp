/*
 * Represents each local user by a folder under the users path, with a settings file holding
 * digests, and keeps the online flag in a global. Whether a user exists is judged by the folder
 * alone.
 */
#include "client/users/local_users.h"

#include "client/app/globals.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "platform/core/files.h"

bool isuserexists(const QString& userid) {
    return directory_exists(getworkpath(QStringLiteral("users")) + userid);
}

QString getuserfileaddr(const QString& mid, const QString& filename) {
    return getworkpath(QStringLiteral("users")) + mid + u'/' + filename;
}

int createlocaluser(const QString& mid, const QString& mpass, int /*memo*/) {
    create_directory(getworkpath(QStringLiteral("users")) + mid);
    const QString userfile = getuserfileaddr(mid, g_userfiilename);
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("ID"), strtomd5(mid));
    // The id goes before the password: "wang" and "132a" give the digest of "wang132a".
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("PassWord"),
                strtomd5(mid + mpass));
    return 1;
}

void setonlinestate(bool _st) {
    g_isonlinelogin = _st;
}

bool getonlinestate() {
    return g_isonlinelogin;
}

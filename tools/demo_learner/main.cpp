// Makes a local user in an application folder, as a first online login
// would: the user's folder and settings file with the id and password
// digests, the display name and an empty login id. The password is
// enciphered with the login key of the folder's Morivanta.ini.
//
// Usage: demo_learner <application folder> <user id> <password> <display name>

#include "client/app/globals.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/users/local_users.h"
#include "client/users/login_secrets.h"
#include "client/users/password_cipher.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: demo_learner <application folder> <user id> <password> <name>\n");
        return 2;
    }
    g_currentdir = QString::fromLocal8Bit(argv[1]);
    if (!g_currentdir.endsWith(u'/'))
        g_currentdir += u'/';
    const QString id = QString::fromLocal8Bit(argv[2]);
    const QString key = login_key();
    if (!is_plain_folder_name(id) || key.isEmpty()) {
        std::fprintf(stderr, "demo_learner: a plain user id and the login key are needed\n");
        return 1;
    }
    createlocaluser(id, string_encrypt(QString::fromLocal8Bit(argv[3]), key), 0);
    const QString userfile = getuserfileaddr(id, g_userfiilename);
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("UserName"),
                QString::fromLocal8Bit(argv[4]));
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("LogID"), QStringLiteral(""));
    return 0;
}

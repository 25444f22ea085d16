/*
 * Replaces the current user's record as a whole and keeps settings in profile files. Writing and
 * reading digest the section and key names in the same way, so a value is found again only under
 * the spelling it was stored with, letter case included.
 */
#include "client/app/user_services.h"

#include "client/app/globals.h"
#include "platform/core/files.h"
#include "platform/core/md5.h"
#include "platform/core/profile.h"

int setcuruserinfo(const QString& m_id, const QString& m_pass, const QString& m_logid,
                   const QString& m_username) {
    g_currentuser = {m_id, m_pass, m_logid, m_username};
    return 1;
}

QString strtomd5(const QString& txt) {
    return md5string(txt);
}

int setinivalue(const QString& inifilename, const QString& p, const QString& c, const QString& v) {
    // An existing file must not reach createfile, which would empty it and lose the other
    // settings.
    if (!file_exists(inifilename))
        createfile(inifilename);
    const QString section = strtomd5(p);
    const QString key = strtomd5(c);
    return write_profile_string(inifilename, section, key, v);
}

QString getinivalue(const QString& inifilename, const QString& p, const QString& c) {
    const QString section = strtomd5(p);
    const QString key = strtomd5(c);
    return read_profile_string(inifilename, section, key, QStringLiteral(""));
}

int createfile(const QString& filename) {
    // Opening for replacement and closing without a write leaves an empty file, whatever it held
    // before.
    const int number = file_open_we(filename, WriteMode::Replace);
    if (number <= 0)
        return 0;
    return file_close(number) == 1 ? 1 : 0;
}

/*
 * Builds the paths of the updater's files and reads or writes their values through the profile
 * functions. Each call joins its path anew from the globals, so g_currentdir must end in "/" and a
 * changed g_curlanguageini counts from the next read.
 */
#include "updater/update_settings.h"

#include "platform/core/profile.h"
#include "updater/update_globals.h"

namespace {

QString settings_file() {
    return update_folder() + QStringLiteral("update.ini");
}

} // namespace

QString update_folder() {
    return g_currentdir + QStringLiteral("updater/");
}

QString getinivalue(const QString& _p, const QString& _c) {
    return read_profile_string(settings_file(), _p, _c, QString());
}

int setinivalue(const QString& _p, const QString& _c, const QString& _v) {
    return write_profile_string(settings_file(), _p, _c, _v);
}

QString getlanguagevalue(const QString& _p, const QString& _c) {
    return read_profile_string(update_folder() + g_curlanguageini, _p, _c, QString());
}

QString geticofile(const QString& fname) {
    return update_folder() + QStringLiteral("update_") + fname;
}

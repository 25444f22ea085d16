/*
 * Reads and writes the settings file, and looks up interface texts in the language file that
 * g_curlanguageinifille names.
 */
#include "client/app/settings.h"

#include "client/app/globals.h"
#include "client/app/workpaths.h"
#include "platform/core/profile.h"

namespace {
// The name is joined on directly, so the work path has to end with its separator.
QString settings_file() {
    return getworkpath(QStringLiteral("app")) + QStringLiteral("Morivanta.ini");
}
} // namespace

QString getsysinivalue(const QString& _p, const QString& _c) {
    return read_profile_string(settings_file(), _p, _c, QStringLiteral(""));
}

int setsysinivalue(const QString& _p, const QString& _c, const QString& _v) {
    return write_profile_string(settings_file(), _p, _c, _v);
}

// Both steps are needed: getlanguagevalue goes by the global alone, so writing LANGUAGE through
// setsysinivalue does not change the texts shown.
void setlanguage(const QString& l_fname) {
    setsysinivalue(QStringLiteral("SYSTEM"), QStringLiteral("LANGUAGE"), l_fname);
    g_curlanguageinifille = l_fname;
}

QString getlanguagevalue(const QString& _p, const QString& _c) {
    return read_profile_string(getworkpath(QStringLiteral("language")) + g_curlanguageinifille, _p,
                               _c, QStringLiteral(""));
}

#pragma once

#include <QString>

// The updater's own files in its folder: its settings file update.ini and its
// language file g_curlanguageini. Names are used as the caller gives them,
// and every call reads the file anew.

// The updater's folder: g_currentdir + "updater/" (the program itself is
// "update" in the same folder, so the folder cannot share its name).
QString update_folder();

// The value, or "" for a missing file, section or key.
QString getinivalue(const QString& _p, const QString& _c);
// The profile writer's result: 1 written, -1 not.
int setinivalue(const QString& _p, const QString& _c, const QString& _v);
// The text, or "" for a missing file, section or key.
QString getlanguagevalue(const QString& _p, const QString& _c);
// The full path of the tray picture "update_" + fname; not checked to exist.
QString geticofile(const QString& fname);

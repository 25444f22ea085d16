#pragma once

#include <QString>

// The program settings file Morivanta.ini and the interface language files.
QString getsysinivalue(const QString& _p, const QString& _c);
int setsysinivalue(const QString& _p, const QString& _c, const QString& _v);
void setlanguage(const QString& l_fname);
QString getlanguagevalue(const QString& _p, const QString& _c);

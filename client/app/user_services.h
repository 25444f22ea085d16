#pragma once

#include <QString>

// The current user and the per-user settings files, whose section and key
// names are stored as their digest texts.

int setcuruserinfo(const QString& m_id, const QString& m_pass, const QString& m_logid,
                   const QString& m_username);
QString strtomd5(const QString& txt);

int setinivalue(const QString& inifilename, const QString& p, const QString& c, const QString& v);
QString getinivalue(const QString& inifilename, const QString& p, const QString& c);
int createfile(const QString& filename);

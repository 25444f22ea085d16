#pragma once

#include "platform/core/plain_name.h" // the rule for user, material and lesson ids

#include <QString>

// The client's work folders, all under the application folder. Folder paths
// end in "/"; the functions that name a folder create it when it is missing.

QString getworkpath(const QString& mtype);
QString getworkshortpath(const QString& mtype);
QString getcuruserworkpath(const QString& mtype);
// The folder in the current user's temporary folder where one window writes
// the data of its page (`<user>/temp/<window>/`), which only that window's
// view serves; empty without a user.
QString getpagedatapath(const QString& window);
QString getappdir();
QString getappresdir();
QString getapphelpdir();
QString getappressyntaxdir();
QString getinterfacefile(const QString& filename);
QString getcuruserfileaddr(const QString& filename);
QString getlessondatafileaddr(const QString& m_dir, const QString& m_type);
QString getcuruserinfo(const QString& mtype);

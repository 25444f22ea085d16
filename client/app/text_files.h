#pragma once

#include <QString>
#include <QStringList>

// Whole text files and the string helpers the windows share.

QString filereadtxt(const QString& filename);
QString filereadtxt2utf8(const QString& filename);
// 1 when the whole text reached the file, 0 otherwise (the file is then
// left as it was).
int filewritetxt(const QString& filename, const QString& txt);

QString string_replace(const QString& str, const QString& ftxt, const QString& rtxt);
QStringList string_compart(const QString& str, const QString& rc);
QString string_takefilename(const QString& filename);
bool of_isxmlfileempty(const QString& m_xmlfile);

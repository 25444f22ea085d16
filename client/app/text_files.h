#pragma once

#include <QByteArray>
#include <QString>

// Whole text files.

QString filereadtxt(const QString& filename);
QString filereadtxt2utf8(const QString& filename);
// 1 when the whole text reached the file, 0 otherwise (the file is then
// left as it was).
int filewritetxt(const QString& filename, const QString& txt);
// The same for bytes written as they are.
int filewritebytes(const QString& filename, const QByteArray& bytes);

bool of_isxmlfileempty(const QString& m_xmlfile);

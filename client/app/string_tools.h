#pragma once

#include <QString>
#include <QStringList>

// The string helpers the windows share; they need no files and no windows.

QString string_replace(const QString& str, const QString& ftxt, const QString& rtxt);
QStringList string_compart(const QString& str, const QString& rc);
QString string_takefilename(const QString& filename);
// The value as it goes into an address's query: every character but
// letters, digits and "-._~" percent-encoded in UTF-8.
QString url_query_value(const QString& value);

/*
 * Text helpers built on string functions whose positions count from 1 and whose searches give less
 * than 1 for no match.
 */
#include "client/app/string_tools.h"

#include "platform/core/string_functions.h"

#include <QUrl>

QString string_replace(const QString& str, const QString& ftxt, const QString& rtxt) {
    QString result = str;
    if (ftxt.isEmpty())
        return result;
    qsizetype position = 0;
    qsizetype step = 1;
    // The search goes on behind the inserted text, so a replacement holding ftxt is not replaced
    // again: "aaa" with a to aa matches at 1, 3 and 5.
    while ((position = find_position_from(result, ftxt, position + step)) >= 1) {
        result = replace_part(result, position, ftxt.size(), rtxt);
        step = rtxt.size();
    }
    return result;
}

QStringList string_compart(const QString& str, const QString& rc) {
    if (str.isNull())
        return {};
    QStringList parts;
    qsizetype start = 1;
    while (true) {
        const qsizetype position = find_position_from(str, rc, start);
        if (position < 1) {
            // A text ending in the separator leaves start past its end: "a&" gives "a", then start
            // 3 and a last empty part.
            parts << (start > str.size() ? QStringLiteral("") : mid_part(str, start));
            return parts;
        }
        parts << mid_part(str, start, position - start);
        start = position + rc.size();
    }
}

QString string_takefilename(const QString& filename) {
    const qsizetype position = last_position(filename, QStringLiteral("."));
    if (position < 1)
        return filename;
    return left_part(filename, position - 1);
}

QString url_query_value(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

/*
 * Text helpers that translate between positions counted from 1 and Qt's indexes from 0. Searches
 * add 1 to Qt's index, so its -1 for no match becomes 0. Positions and counts out of range give an
 * empty text, 0 or the text itself instead of an error.
 */
#include "platform/core/string_functions.h"

qsizetype string_length(const QString& text) {
    return text.size();
}

QString mid_part(const QString& text, qsizetype start, qsizetype length) {
    if (text.isNull())
        return text;
    // Out of range gives an empty text that is not null, so only a null input gives a null result.
    if (start < 1 || start > text.size() || length <= 0)
        return QStringLiteral("");
    // Qt clips a length that runs past the end.
    return text.mid(start - 1, length);
}

QString mid_part(const QString& text, qsizetype start) {
    return mid_part(text, start, text.size());
}

QString left_part(const QString& text, qsizetype count) {
    // Qt's `left` and `right` return the whole text for a negative count, hence the test first.
    return count <= 0 ? (text.isNull() ? text : QStringLiteral("")) : text.left(count);
}

QString right_part(const QString& text, qsizetype count) {
    return count <= 0 ? (text.isNull() ? text : QStringLiteral("")) : text.right(count);
}

QStringView without_blanks(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

qsizetype find_position_from(const QString& text, const QString& pattern, qsizetype start) {
    if (pattern.isEmpty() || start < 1 || start > text.size())
        return 0;
    return text.indexOf(pattern, start - 1, Qt::CaseSensitive) + 1;
}

qsizetype find_position(const QString& text, const QString& pattern) {
    return find_position_from(text, pattern, 1);
}

qsizetype last_position(const QString& text, const QString& pattern) {
    if (pattern.isEmpty())
        return 0;
    return text.lastIndexOf(pattern, -1, Qt::CaseSensitive) + 1;
}

QString replace_part(const QString& text, qsizetype start, qsizetype length,
                     const QString& replacement) {
    if (start < 1)
        return text;
    QString result = text;
    // Past the end the replacement is appended with no padding: "abc" with start 9 and "X" gives
    // "abcX".
    if (start > result.size())
        return result + replacement;
    // A negative length counts as 0, which inserts before `start` and removes nothing.
    return result.replace(start - 1, qMax<qsizetype>(length, 0), replacement);
}

qint16 char_code(const QString& text) {
    // Codes from 0x8000 up come out negative, as 16 bits with a sign.
    return text.isEmpty() ? 0 : static_cast<qint16>(text.at(0).unicode());
}

QString char_from_code(int code) {
    // The mask undoes that sign: -32768 becomes 0x8000 again.
    return QString(QChar(static_cast<char16_t>(code & 0xFFFF)));
}

QString to_lower_copy(const QString& text) {
    return text.toLower();
}

long to_long(QStringView text) {
    bool ok = false;
    const long value = text.trimmed().toLong(&ok);
    // A number too large for `long` also ends as 0.
    return ok ? value : 0;
}

QString to_string(long long number) {
    return QString::number(number);
}

QString script_string(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + u'"';
}

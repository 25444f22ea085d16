#pragma once

#include <QString>

// The runtime's string built-ins. Positions count UTF-16 code units from 1;
// a position of 0 means "not found". A null text stays null where the
// runtime keeps it so.

qsizetype string_length(const QString& text);
// `length` characters from `start`; empty when start lies beyond the end.
QString mid_part(const QString& text, qsizetype start, qsizetype length);
// From `start` to the end.
QString mid_part(const QString& text, qsizetype start);
QString left_part(const QString& text, qsizetype count);
QString right_part(const QString& text, qsizetype count);
// First occurrence of `pattern` at or after `start`, case counting; 0 when
// none (and for an empty pattern).
qsizetype find_position_from(const QString& text, const QString& pattern, qsizetype start);
qsizetype find_position(const QString& text, const QString& pattern);
qsizetype last_position(const QString& text, const QString& pattern);
QString replace_part(const QString& text, qsizetype start, qsizetype length,
                     const QString& replacement);
// Code of the first character as a signed 16-bit number; 0 for the empty text.
qint16 char_code(const QString& text);
QString char_from_code(int code);
QString to_lower_copy(const QString& text);
// The text without the blanks (U+0020) at both ends, as the runtime trims:
// tabs and other white space stay.
QStringView without_blanks(QStringView text);
// The whole text as a decimal number (blanks around it allowed); 0 otherwise.
long to_long(QStringView text);
QString to_string(long long number);
// The text as a script's double-quoted string literal; quotes, backslashes,
// control characters and the two line separators are escaped.
QString script_string(const QString& text);

#include "client/app/password_text.h"

#include "platform/core/string_functions.h"

namespace {

// Character codes wrap within 16 bits, so decoding always gives back exactly
// what encoding stored.
QString shift_by_position(const QString& str, int direction) {
    QString result = QStringLiteral("");
    for (qsizetype i = 1; i <= string_length(str); ++i) {
        const int code = char_code(mid_part(str, i, 1));
        result += char_from_code(code + direction * static_cast<int>(i));
    }
    return result;
}

} // namespace

QString string_encode(const QString& str) {
    return shift_by_position(str, +1);
}

QString string_decode(const QString& str) {
    return shift_by_position(str, -1);
}

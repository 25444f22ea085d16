/*
 * Writes each password character as the sum of its code and a key character's code, followed by
 * that key character. The key repeats by position modulo its length.
 */
#include "client/users/password_cipher.h"

#include "client/users/login_secrets.h"
#include "platform/core/runtime_error.h"
#include "platform/core/string_functions.h"

namespace {

constexpr qsizetype enciphered_length = 35;

} // namespace

QString string_encrypt(const QString& s_mm, const QString& s_mc) {
    const qsizetype key_length = string_length(s_mc);
    if (key_length == 0)
        platform::raise_runtime_error(QStringLiteral("string_encrypt: the key is empty"));
    QString result = QStringLiteral("");
    for (qsizetype i = 1; i <= string_length(s_mm); ++i) {
        // Position 0 of the key, reached by every key_length-th character,
        // is the empty text: the character then counts with code 0.
        const QString k = mid_part(s_mc, i % key_length, 1);
        // 'a' with 'a' gives 66 + 66, written "132a".
        const int v = (char_code(mid_part(s_mm, i, 1)) - 31) + (char_code(k) - 31);
        result += to_string(v) + k;
    }
    const qsizetype length = string_length(result);
    if (length < enciphered_length) {
        // The shortfall is both start and length: "132a" lacks 31, so pad characters 31 to 61
        // follow.
        const qsizetype missing = enciphered_length - length;
        result += mid_part(cipher_pad(), missing, missing);
    }
    return result;
}

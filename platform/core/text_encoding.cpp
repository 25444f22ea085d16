/*
 * Converts between file bytes and text, with the byte-order mark choosing the decoder. Detection
 * looks only at the first bytes, and whatever has no known mark is read as UTF-8. Decoding strips
 * the mark and encoding puts it back, so a caller that keeps the detected encoding can write the
 * file in the same form.
 */
#include "platform/core/text_encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr QByteArrayView utf8_mark("\xEF\xBB\xBF");

} // namespace

TextEncoding detect_text_encoding(const QByteArray& bytes) {
    if (bytes.startsWith(utf8_mark))
        return TextEncoding::Utf8Bom;
    if (bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BE;
    return TextEncoding::Utf8;
}

QString decode_text(const QByteArray& bytes) {
    switch (detect_text_encoding(bytes)) {
    case TextEncoding::Utf16LE: {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        // The two bytes of the mark are skipped, so they never reach the text.
        return decoder(bytes.mid(2));
    }
    case TextEncoding::Utf16BE: {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder(bytes.mid(2));
    }
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return decode_utf8(bytes);
}

QString decode_utf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes.startsWith(utf8_mark) ? bytes.mid(utf8_mark.size()) : bytes);
}

QByteArray encode_text(const QString& text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return utf8_mark.toByteArray() + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        // The encoder writes no mark unless asked by a flag, so it is put in front here.
        return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(encoder(text));
    }
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QString cut_to_system_bytes(const QString& text, qsizetype max_bytes) {
    // Stateless, so that each character is encoded on its own and its size can be added up.
    QStringEncoder encoder(QStringEncoder::System, QStringEncoder::Flag::Stateless);
    qsizetype bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A surrogate pair is measured and kept as one, so the cut never falls inside it.
        const qsizetype length =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate()
                ? 2
                : 1;
        bytes += QByteArray(encoder(QStringView(text).mid(end, length))).size();
        // `end` has not moved yet, so the character that does not fit is left out: in UTF-8, "aé"
        // cut to 2 bytes gives "a".
        if (bytes > max_bytes)
            break;
        end += length;
    }
    return text.left(end);
}

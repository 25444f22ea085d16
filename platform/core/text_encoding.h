#pragma once

#include <QByteArray>
#include <QString>

// Text files are written as UTF-8; readers also take UTF-16 when a byte-order
// mark says so, and drop the mark.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE };

TextEncoding detect_text_encoding(const QByteArray& bytes);
QString decode_text(const QByteArray& bytes);
// UTF-8 text with any byte-order mark dropped.
QString decode_utf8(const QByteArray& bytes);
QByteArray encode_text(const QString& text, TextEncoding encoding);

// The longest start of `text` that takes at most `max_bytes` bytes in the
// system's code page, cut between characters.
QString cut_to_system_bytes(const QString& text, qsizetype max_bytes);

/*
 * Turns the 16-byte digest into 32 hexadecimal characters, which are plain ASCII, so the Latin-1
 * conversion loses nothing.
 */
#include "platform/core/md5.h"

#include <QCryptographicHash>

QString md5string(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

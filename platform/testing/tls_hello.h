#pragma once

// A TLS client hello in one record, as far as a reader of its ALPN needs
// it: no cipher suites of note and only the ALPN extension, offering
// `protocols` (none: no extension).

#include <QByteArray>
#include <QList>

namespace testing_support {

inline QByteArray with_length(const QByteArray& field, int size) {
    QByteArray length;
    for (int at = size - 1; at >= 0; --at)
        length += char(field.size() >> (8 * at) & 0xff);
    return length + field;
}

inline QByteArray tls_hello(const QList<QByteArray>& protocols) {
    QByteArray names;
    for (const QByteArray& protocol : protocols)
        names += with_length(protocol, 1);
    const QByteArray extensions =
        protocols.isEmpty() ? QByteArray()
                            : QByteArray::fromHex("0010") + with_length(with_length(names, 2), 2);
    const QByteArray body = QByteArray::fromHex("0303") + QByteArray(32, 'r') + with_length({}, 1) +
                            with_length(QByteArray::fromHex("1301"), 2) +
                            with_length(QByteArray(1, 0), 1) + with_length(extensions, 2);
    return QByteArray::fromHex("160301") + with_length(char(1) + with_length(body, 3), 2);
}

} // namespace testing_support

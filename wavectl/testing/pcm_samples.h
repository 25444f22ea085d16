#pragma once

#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace sonarik_testing {

// 16-bit samples as a wave file holds them: little-endian, one after another.
inline QByteArray pcm16_samples(const std::vector<qint16>& values) {
    QByteArray bytes(qsizetype(values.size()) * 2, '\0');
    for (std::size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(values[i], bytes.data() + 2 * i);
    return bytes;
}

} // namespace sonarik_testing

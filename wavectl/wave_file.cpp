#include "wavectl/wave_file.h"

#include "platform/core/wave_header.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <limits>

namespace sonarik {

namespace {

constexpr int format_offset = 20;
constexpr int last_data_tag = 100;
constexpr int duration_search_bytes = 200;

// Where the first "data" tag with its length behind it starts at or before
// `last`, within `head`.
std::optional<qsizetype> data_tag(const QByteArray& head, qsizetype last) {
    for (qsizetype at = 0; at <= last && at + 8 <= head.size(); ++at) {
        if (QByteArrayView(head).sliced(at, 4) == "data")
            return at;
    }
    return std::nullopt;
}

quint32 length_behind(const QByteArray& head, qsizetype tag) {
    return qFromLittleEndian<quint32>(head.constData() + tag + 4);
}

} // namespace

LoadedWave read_wave_file(const QString& path) {
    LoadedWave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wave.status = -3;
        return wave;
    }
    const QByteArray head = file.read(last_data_tag + 8);
    if (head.size() < format_offset + format_record_size)
        return wave;
    wave.format = format_from_bytes(QByteArrayView(head).sliced(format_offset));
    const auto tag = data_tag(head, last_data_tag);
    if (!tag || wave.format->block_align == 0)
        return wave;
    const qint64 start = *tag + 8;
    const qint64 length = length_behind(head, *tag);
    if (start + length > file.size() || !file.seek(start))
        return wave;
    QByteArray data = file.read(length);
    if (data.size() != length)
        return wave;
    wave.data = std::move(data);
    wave.status = 1;
    return wave;
}

double wave_file_duration(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -3;
    const QByteArray head = file.read(duration_search_bytes);
    const auto tag = data_tag(head, head.size());
    constexpr int rate_offset = 28;
    if (!tag || head.size() < rate_offset + 4)
        return -1;
    const auto rate = qFromLittleEndian<quint32>(head.constData() + rate_offset);
    if (rate == 0)
        return -1;
    return static_cast<qint32>(length_behind(head, *tag)) / static_cast<double>(rate);
}

int write_wave_file(const QString& path, const WaveFormatRecord& format, const QByteArray& data) {
    constexpr qint64 largest_data =
        std::numeric_limits<quint32>::max() - (platform::wave_header_size - 8);
    if (data.size() > largest_data)
        return -1;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray header = platform::wave_header(
        format_bytes(format), static_cast<quint32>(data.size()), static_cast<quint32>(data.size()));
    if (file.write(header) != header.size() || file.write(data) != data.size())
        return -1;
    return file.commit() ? 1 : -1;
}

} // namespace sonarik

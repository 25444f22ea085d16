/*
 * Takes little-endian fields from fixed offsets in a wave file's first bytes and searches those
 * bytes for the data tag. Loading and measuring share that search but differ after it: loading
 * checks the length against the file's size, while measuring uses the length as written.
 */
#include "platform/core/wave_file.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace platform {

namespace {

constexpr int format_offset = 20;
constexpr int last_data_tag = 100;
constexpr int duration_search_bytes = 200;

// Where the first "data" tag with its length behind it starts at or before
// `last`, within `head`.
std::optional<qsizetype> data_tag(const QByteArray& head, qsizetype last) {
    // A tag counts only when its 4 letters and the 4 length bytes behind them lie within `head`,
    // so callers may read the length at tag + 4 without a check of their own.
    for (qsizetype at = 0; at <= last && at + 8 <= head.size(); ++at) {
        if (QByteArrayView(head).sliced(at, 4) == "data")
            return at;
    }
    return std::nullopt;
}

template <typename T> T number_at(QByteArrayView bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

} // namespace

WaveFileContents read_wave_file(const QString& path) {
    WaveFileContents wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        wave.status = -3;
        return wave;
    }
    // A tag at offset 100 takes bytes 100 to 107, so 108 bytes are just enough.
    const QByteArray head = file.read(last_data_tag + 8);
    if (head.size() < format_offset + wave_format_record_size)
        return wave;
    wave.format_record = head.sliced(format_offset, wave_format_record_size);
    const auto tag = data_tag(head, last_data_tag);
    if (!tag || wave_format(wave.format_record).block_align == 0)
        return wave;
    const qint64 start = *tag + 8;
    // Widened to 64 bits, so that start + length cannot wrap for a length near 4 GiB.
    const qint64 length = number_at<quint32>(head, *tag + 4);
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
    // Here the bounds check alone limits the search: in 200 bytes the last possible tag starts at
    // 192.
    const auto tag = data_tag(head, head.size());
    constexpr int rate_offset = 28;
    if (!tag || head.size() < rate_offset + 4)
        return -1;
    const auto rate = number_at<quint32>(head, rate_offset);
    if (rate == 0)
        return -1;
    // For example, 88200 bytes at 44100 bytes per second last 2.0 seconds.
    return number_at<qint32>(head, *tag + 4) / static_cast<double>(rate);
}

WaveFormat wave_format(QByteArrayView record) {
    Q_ASSERT(record.size() >= 16);
    return {number_at<std::uint16_t>(record, 0),  number_at<std::uint16_t>(record, 2),
            number_at<std::uint32_t>(record, 4),  number_at<std::uint32_t>(record, 8),
            number_at<std::uint16_t>(record, 12), number_at<std::uint16_t>(record, 14)};
}

} // namespace platform

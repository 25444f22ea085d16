/*
 * Loads wave files into a format record and sound bytes, and saves them behind a header that the
 * platform library builds.
 */
#include "wavectl/wave_file.h"

#include "platform/core/wave_header.h"

#include <QSaveFile>
#include <limits>

namespace sonarik {

LoadedWave read_wave_file(const QString& path) {
    platform::WaveFileContents contents = platform::read_wave_file(path);
    LoadedWave wave;
    wave.status = contents.status;
    if (!contents.format_record.isEmpty())
        wave.format = format_from_bytes(contents.format_record);
    wave.data = std::move(contents.data);
    return wave;
}

int write_wave_file(const QString& path, const WaveFormatRecord& format, const QByteArray& data) {
    // The RIFF length is a 32-bit number that leaves out the first 8 bytes of the file. With a
    // 58-byte header that leaves 4294967295 - 50 = 4294967245 bytes for the data.
    constexpr qint64 largest_data =
        std::numeric_limits<quint32>::max() - (platform::wave_header_size - 8);
    if (data.size() > largest_data)
        return -1;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    const QByteArray header = platform::wave_header(
        format_bytes(format), static_cast<quint32>(data.size()), static_cast<quint32>(data.size()));
    // Returning without commit drops the temporary file, so an older file at `path` stays as it
    // was.
    if (file.write(header) != header.size() || file.write(data) != data.size())
        return -1;
    return file.commit() ? 1 : -1;
}

} // namespace sonarik

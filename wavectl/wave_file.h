#pragma once

#include "platform/core/wave_file.h"
#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace sonarik {

// A wave file as the control loads it (platform/core/wave_file.h).
struct LoadedWave {
    int status = -1; // 1 loaded; -1 refused; -3 the file cannot be opened
    // Also kept for a file that is refused after its format was read.
    std::optional<WaveFormatRecord> format;
    QByteArray data;
};

LoadedWave read_wave_file(const QString& path);

using platform::wave_file_duration;

// Writes the 58-byte header and `data` through a temporary file that replaces
// the file only once it is whole. 1, or -1 when it cannot be written.
int write_wave_file(const QString& path, const WaveFormatRecord& format, const QByteArray& data);

} // namespace sonarik

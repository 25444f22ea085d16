#pragma once

#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace sonarik {

// A wave file as the control loads it. The format is the 18 bytes at offset
// 20, where a plain wave file keeps it, and the sound is the chunk behind the
// first "data" tag at offsets 0 to 100; the other tags are not looked at.
struct LoadedWave {
    int status = -1; // 1 loaded; -1 refused; -3 the file cannot be opened
    // Also kept for a file that is refused after its format was read.
    std::optional<WaveFormatRecord> format;
    QByteArray data;
};

// Only what the header promises is read, and only when the file holds it:
// a file shorter than its format, a data length past the end of the file or
// a block alignment of 0 is refused.
LoadedWave read_wave_file(const QString& path);

// The duration in seconds of the data chunk named by a "data" tag within the
// file's first 200 bytes, by the average bytes per second at offset 28.
// -3 when the file cannot be opened; -1 when no tag is found or the rate is 0.
double wave_file_duration(const QString& path);

// Writes the 58-byte header and `data` through a temporary file that replaces
// the file only once it is whole. 1, or -1 when it cannot be written.
int write_wave_file(const QString& path, const WaveFormatRecord& format, const QByteArray& data);

} // namespace sonarik

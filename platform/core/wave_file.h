#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

constexpr int wave_format_record_size = 18;

// A wave file as the wave control loads it and the sound player plays it. The
// format is the 18 bytes at offset 20, where a plain wave file keeps it, and
// the sound is the chunk behind the first "data" tag at offsets 0 to 100; the
// other tags are not looked at.
struct WaveFileContents {
    int status = -1; // 1 read; -1 refused; -3 the file cannot be opened
    // The format record; also kept for a file refused after it was read, and
    // empty for a file too short to hold it.
    QByteArray format_record;
    QByteArray data;
};

// Only what the header promises is read, and only when the file holds it:
// a file shorter than its format, a data length past the end of the file or
// a block alignment of 0 is refused.
WaveFileContents read_wave_file(const QString& path);

// The duration in seconds of the data chunk named by a "data" tag within the
// file's first 200 bytes, by the average bytes per second at offset 28.
// -3 when the file cannot be opened; -1 when no tag is found or the rate is 0.
double wave_file_duration(const QString& path);

// The fields of a format record, which must hold 16 bytes at least, that
// playing needs.
WaveFormat wave_format(QByteArrayView record);

} // namespace platform

// The wave files the wave control reads: any bytes either load or are
// refused; a loaded sound lies inside the file and fits its format, and a
// loaded file saved again loads as the same sound (unless its format record
// itself spells "data", which the reader, taking the first such tag, finds
// first).
// Input: the wave file's bytes.
#include "fuzz/scratch_folder.h"
#include "wavectl/wave_file.h"
#include "wavectl/wave_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = input_bytes(data, size);
    const QString path = scratch_file(QStringLiteral("sound.wav"), bytes);
    const sonarik::LoadedWave wave = sonarik::read_wave_file(path);
    require(wave.status == 1 || wave.status == -1);
    sonarik::wave_file_duration(path);
    if (wave.status != 1)
        return 0;
    require(wave.format.has_value() && wave.format->block_align != 0);
    require(wave.data.size() <= bytes.size());

    if (sonarik::format_bytes(*wave.format).contains("data"))
        return 0;
    const QString copy = scratch_folder() + QStringLiteral("/saved.wav");
    require(sonarik::write_wave_file(copy, *wave.format, wave.data) == 1);
    const sonarik::LoadedWave saved = sonarik::read_wave_file(copy);
    require(saved.status == 1 && saved.format == wave.format && saved.data == wave.data);
    return 0;
}

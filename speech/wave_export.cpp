/*
 * Writes the speech for a text to a wave file piece by piece, without holding all of the sound in
 * memory. A header with length 0 goes first to reserve its place, and is overwritten once the
 * total is known.
 */
#include "speech/wave_export.h"

#include "platform/core/wave_header.h"
#include "speech/reading_step.h"

#include <QFile>
#include <QFileInfo>

namespace vocalith {

namespace {

QByteArray wave_header(const whcfhead& header, quint32 data_length) {
    return platform::wave_header(
        QByteArrayView(reinterpret_cast<const char*>(header.m_sf), sizeof header.m_sf), data_length,
        0);
}

// The RIFF length leaves out the first 8 bytes of the file but counts the rest of the header.
constexpr qint64 largest_data = 0xFFFFFFFFLL - (platform::wave_header_size - 8);

bool write_all(QFile& file, const QByteArray& bytes) {
    return file.write(bytes) == bytes.size();
}

} // namespace

int export_wave(const QString& path, std::u16string_view text, const EntryTable* lexicon,
                VoiceLibrary* voice, const whcfhead& header) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return -1;
    bool written = write_all(file, wave_header(header, 0));
    quint32 data_length = 0;
    for (std::size_t position = 0; written && voice && position < text.size();) {
        PieceStep step = next_text_piece(text, position, lexicon, *voice);
        if (step.piece) {
            const qint64 size = step.piece->sound.size();
            // The RIFF lengths cannot count past 4 GiB.
            written = data_length + size <= largest_data && write_all(file, step.piece->sound);
            data_length += static_cast<quint32>(size);
        }
        position = step.next_position;
    }
    written = written && file.seek(0) && write_all(file, wave_header(header, data_length)) &&
              file.flush();
    file.close();
    // Asked after closing, so that an error appearing only then also counts as a failure.
    if (written && file.error() == QFileDevice::NoError)
        return 1;
    // Only a file of our own making goes; never a device such as /dev/full.
    if (QFileInfo(path).isFile())
        file.remove();
    return -1;
}

} // namespace vocalith

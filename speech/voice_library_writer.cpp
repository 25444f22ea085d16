/*
 * Builds a complete voice library file in memory. The sounds are gathered first while an index
 * line is written for each, because the header needs the final sizes of both. The header is then
 * filled in and put in front of the sounds and the index.
 */
#include "speech/voice_library_writer.h"

#include "speech/vocalith.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace vocalith {

namespace {

// Into a field of the packed header, which may be unaligned.
void copy_name(std::u16string_view name, void* field) {
    // At most 49 units are copied, so the last one keeps the zero that the caller's memset put
    // there. The field must be cleared before this is called.
    constexpr std::size_t field_units = 50;
    const std::size_t count = std::min(name.size(), field_units - 1);
    std::memcpy(field, name.data(), count * sizeof(char16_t));
}

} // namespace

QByteArray utf16le_bytes(std::u16string_view text) {
    // The bytes may start uninitialized because the loop writes both bytes of every unit: U+4F60
    // becomes 60 4F.
    QByteArray bytes(static_cast<qsizetype>(text.size() * 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i], bytes.data() + 2 * i);
    return bytes;
}

QByteArray build_voice_library(const VoiceDescription& voice,
                               const std::vector<RecordedSyllable>& syllables) {
    QByteArray sounds;
    std::u16string index = u"\r\n";
    for (const RecordedSyllable& syllable : syllables) {
        // Offsets count from the start of the file and must be taken before the sound is appended.
        // With a 246-byte header and a first sound of 100 bytes, the second starts at 346.
        const qsizetype offset = static_cast<qsizetype>(sizeof(whcfhead)) + sounds.size();
        index += syllable.syllable + u'\t' + QString::number(offset).toStdU16String() + u'\t' +
                 QString::number(syllable.sound.size()).toStdU16String() + u"\r\n";
        sounds.append(syllable.sound);
    }
    const QByteArray index_bytes = utf16le_bytes(index);

    whcfhead header;
    std::memset(&header, 0, sizeof header);
    header.m_headlen = sizeof header;
    header.m_verid = 1;
    copy_name(voice.chinese_name, header.m_cnname);
    copy_name(voice.english_name, header.m_enname);
    header.m_tfaddr = static_cast<uint32_t>(sizeof header + sounds.size());
    header.m_tflen = static_cast<uint32_t>(index_bytes.size());
    header.m_yycunt = static_cast<uint32_t>(syllables.size());
    const platform::WaveFormat& f = voice.format;
    // Low halves come first, as wave_format() expects when it joins them: 0x17700 is stored as
    // 0x7700, then 0x0001.
    const uint16_t sf[9] = {f.format_tag,
                            f.channels,
                            static_cast<uint16_t>(f.samples_per_second),
                            static_cast<uint16_t>(f.samples_per_second >> 16),
                            static_cast<uint16_t>(f.average_bytes_per_second),
                            static_cast<uint16_t>(f.average_bytes_per_second >> 16),
                            f.block_align,
                            f.bits_per_sample,
                            0};
    std::memcpy(header.m_sf, sf, sizeof sf);
    header.m_snddatalen = static_cast<uint32_t>(sounds.size());
    header.m_length = static_cast<uint32_t>(sizeof header + sounds.size() + index_bytes.size());

    // This order has to match the addresses computed above, with the index directly behind the
    // last sound.
    QByteArray file(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(sounds);
    file.append(index_bytes);
    return file;
}

} // namespace vocalith

/*
 * Reads recorded syllables out of a voice library file. open() checks the header against the real
 * file size, notes where sounds may lie, loads the index into a table and keeps the file open.
 * lookup_syllable() turns an index entry into a byte range clamped to those areas, and
 * syllable_sound() reads such ranges and joins them. The ranges are worked out without touching
 * the file, but reading moves the file position that calls on one library share.
 */
#include "speech/voice_library.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vocalith {

namespace {

std::optional<whcfhead> read_header(QFile& file) {
    whcfhead header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header)
        return std::nullopt;
    return header;
}

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0. Clamped rather than overflowing.
qint64 decimal_value(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    // One more step from this limit still fits: ten times it plus 9 stays below the qint64
    // maximum.
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 10 - 9;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(largest, value * 10 + (text[i] - u'0'));
    return negative ? -value : value;
}

} // namespace

std::optional<whcfhead> read_library_header(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return read_header(file);
}

platform::WaveFormat wave_format(const whcfhead& header) {
    // Copied out: the packed header's fields may be unaligned.
    std::uint16_t sf[std::size(header.m_sf)];
    std::memcpy(sf, header.m_sf, sizeof sf);
    // The two 32-bit rates are stored as 16-bit halves, low half first: 96000 is 30464 followed by
    // 1, as 1 x 65536 + 30464.
    return {sf[0],
            sf[1],
            sf[2] | static_cast<std::uint32_t>(sf[3]) << 16,
            sf[4] | static_cast<std::uint32_t>(sf[5]) << 16,
            sf[6],
            sf[7]};
}

VoiceLibrary::VoiceLibrary(const QString& path) : file_(path) {}

std::unique_ptr<VoiceLibrary> VoiceLibrary::open(const QString& path) {
    std::unique_ptr<VoiceLibrary> library(new VoiceLibrary(path));
    QFile& file = library->file_;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const auto header = read_header(file);
    const qint64 size = file.size();
    // A block size of 0 must be refused here, because shortened_length() takes a remainder by it.
    // An index address equal to the file size passes and gives an empty index.
    if (!header || wave_format(*header).block_align == 0 || header->m_tfaddr > size ||
        !file.seek(header->m_tfaddr))
        return nullptr;
    library->header_ = *header;
    const qint64 index_length = std::min<qint64>(header->m_tflen, size - header->m_tfaddr);
    // Sounds lie behind the header, before or behind the index, never in
    // either of them.
    constexpr qint64 header_size = sizeof(whcfhead);
    // Both areas are half-open. An index that begins inside the header makes the first area end
    // before it begins, so no offset matches it.
    const qint64 index_end = header->m_tfaddr + index_length;
    library->sound_areas_ = {
        {{header_size, header->m_tfaddr}, {std::max(header_size, index_end), size}}};
    const platform::WaveFormat format = wave_format(*header);
    // At 22050 samples a second and 2-byte blocks this is 441000 bytes. It is a multiple of the
    // block size, so the limit does not split a sample.
    library->longest_sound_ =
        longest_sound_seconds * format.samples_per_second * qint64{format.block_align};
    // Relies on the seek above having left the file at the start of the index.
    library->index_ =
        std::make_unique<EntryTable>(EntryTable::text_from_bytes(file.read(index_length)));
    return library;
}

std::optional<VoiceLibrary::SoundRange>
VoiceLibrary::lookup_syllable(std::u16string_view syllable) const {
    if (syllable.size() > longest_syllable)
        return std::nullopt;
    const auto value = index_->lookup(syllable);
    if (!value)
        return std::nullopt;
    const std::u16string_view fields(*value);
    const std::size_t tab = fields.find(u'\t');
    const qint64 offset = decimal_value(fields.substr(0, tab));
    // An entry without a tab gets length 0 and is turned down below.
    const qint64 length =
        tab == std::u16string_view::npos ? 0 : decimal_value(fields.substr(tab + 1));
    for (const Area& area : sound_areas_) {
        if (offset < area.begin || offset >= area.end)
            continue;
        // Offset 246 with length 999999 in an area ending at 346 gives 100 bytes.
        const qint64 inside = std::min({length, area.end - offset, longest_sound_});
        if (inside <= 0)
            return std::nullopt;
        return SoundRange{offset, inside};
    }
    return std::nullopt;
}

qint64 VoiceLibrary::shortened_length(qint64 length) const {
    // With 4-byte blocks, 5 % of 1000 is 50, rounded down to 48, which leaves 952. With 2-byte
    // blocks a length under 40 is not cut at all.
    qint64 cut = static_cast<qint64>(static_cast<double>(length) * 0.05);
    cut -= cut % format().block_align;
    return length - cut;
}

std::optional<QByteArray> VoiceLibrary::syllable_sound(std::u16string_view pinyin) {
    std::optional<QByteArray> sound;
    const auto append = [&](std::u16string_view syllable, bool last) {
        const auto range = lookup_syllable(syllable);
        if (!range || !file_.seek(range->offset))
            return;
        const qint64 length = last ? range->length : shortened_length(range->length);
        if (!sound)
            sound.emplace();
        sound->append(file_.read(length));
    };
    // Whether a syllable is cut depends on its place in the text, not on what is found after it. A
    // trailing blank leaves an empty last syllable, so the one before it is cut too.
    for (std::size_t blank = pinyin.find(u' '); blank != std::u16string_view::npos;
         blank = pinyin.find(u' ')) {
        append(pinyin.substr(0, blank), false);
        pinyin.remove_prefix(blank + 1);
    }
    append(pinyin, true);
    return sound;
}

} // namespace vocalith

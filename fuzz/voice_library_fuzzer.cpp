// The voice library file: any bytes either open as a library or are refused;
// the sound ranges of an opened one lie inside the file, and a row of
// syllables reads exactly the bytes of the ranges found.
// Input: the library file's bytes.
#include "fuzz/scratch_folder.h"
#include "speech/entry_table.h"
#include "speech/voice_library.h"

#include <vector>

namespace {

using vocalith::VoiceLibrary;

constexpr std::size_t syllables_compared = 8;

// The syllables the index lists, as its lines start, and only those that a
// row of blank-separated syllables can name.
std::vector<std::u16string> listed_syllables(const QByteArray& bytes, const whcfhead& header) {
    const QByteArray index = bytes.mid(header.m_tfaddr, header.m_tflen);
    const std::u16string text = vocalith::EntryTable::text_from_bytes(index);
    std::vector<std::u16string> syllables;
    for (std::size_t line = text.find(u"\r\n"); line != std::u16string::npos;
         line = text.find(u"\r\n", line + 1)) {
        const std::size_t start = line + 2;
        const std::u16string syllable = text.substr(start, text.find(u'\t', start) - start);
        if (!syllable.empty() && syllable.find(u' ') == std::u16string::npos &&
            syllable.size() <= VoiceLibrary::longest_syllable)
            syllables.push_back(syllable);
        if (syllables.size() == syllables_compared)
            break;
    }
    return syllables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = input_bytes(data, size);
    const QString path = scratch_file(QStringLiteral("voice.xssl"), bytes);
    const auto library = VoiceLibrary::open(path);
    if (!library)
        return 0;
    std::vector<std::u16string> syllables = listed_syllables(bytes, library->header());
    syllables.push_back(u"absent");

    std::u16string row;
    std::optional<qint64> expected;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        const auto range = library->lookup_syllable(syllables[i]);
        row += (i ? u" " : u"") + syllables[i];
        if (!range)
            continue;
        require(range->offset >= 0 && range->offset < bytes.size());
        require(range->length > 0 && range->length <= bytes.size() - range->offset);
        const bool last = i + 1 == syllables.size();
        const qint64 length = last ? range->length : library->shortened_length(range->length);
        require(length >= 0 && length <= range->length);
        expected = expected.value_or(0) + length;
    }
    const auto sound = library->syllable_sound(row);
    require(sound.has_value() == expected.has_value());
    require(!sound || sound->size() == *expected);
    return 0;
}

// The lexicon lookup: what the lexicon finds for a word is what a plain
// search of the lexicon text for CR LF + word + TAB finds.
// Input: a length n (one byte), a word of n UTF-16LE units, then the bytes
// of the lexicon file.
#include "fuzz/scratch_folder.h"
#include "speech/entry_table.h"
#include "speech/lexicon.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using vocalith::EntryTable;

constexpr std::size_t words_compared = 8;

// The value of `word` in `text`: the rest of its entry line, the entry read
// only within its window.
std::optional<std::u16string> reference_lookup(std::u16string_view text, std::u16string_view word) {
    if (word.empty())
        return std::nullopt;
    const std::u16string pattern = u"\r\n" + std::u16string(word) + u'\t';
    const std::size_t found = text.find(pattern);
    if (found == std::u16string_view::npos)
        return std::nullopt;
    std::u16string_view entry = text.substr(found + 2, EntryTable::entry_window);
    if (const std::size_t tab = entry.find(u'\t'); tab != std::u16string_view::npos && tab > 0)
        entry.remove_prefix(tab + 1);
    return std::u16string(entry.substr(0, entry.find(u"\r\n")));
}

// The words that start the lexicon's lines.
std::vector<std::u16string> listed_words(std::u16string_view text) {
    std::vector<std::u16string> words;
    for (std::size_t line = text.find(u"\r\n");
         line != std::u16string_view::npos && words.size() < words_compared;
         line = text.find(u"\r\n", line + 1)) {
        const std::size_t start = line + 2;
        words.emplace_back(text.substr(start, text.find(u'\t', start) - start));
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = input_bytes(data, size);
    const qsizetype word_bytes = input.isEmpty() ? 0 : 2 * static_cast<unsigned char>(input[0]);
    const std::u16string word = EntryTable::text_from_bytes(input.mid(1, word_bytes));
    const QByteArray lexicon_bytes = input.mid(1 + word_bytes);
    const auto lexicon =
        vocalith::load_lexicon(scratch_file(QStringLiteral("zylib.txt"), lexicon_bytes));
    require(lexicon != nullptr);

    // The lexicon ends at its first 0 unit.
    const std::u16string all = EntryTable::text_from_bytes(lexicon_bytes);
    const std::u16string_view text(all.c_str());
    std::vector<std::u16string> words = listed_words(text);
    words.push_back(word);
    for (const std::u16string& each : words) {
        require(lexicon->lookup(each) == reference_lookup(text, each));
        const std::size_t found = each.empty() ? std::u16string_view::npos : text.find(each);
        require(vocalith::find_text(text, each) ==
                (found == std::u16string_view::npos ? -1 : std::ptrdiff_t(found)));
    }
    return 0;
}

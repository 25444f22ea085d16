#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vocalith {

// Index of the first place where `pattern` stands within `text`, or -1 (also
// for an empty pattern). A Boyer-Moore search with the bad-character rule
// alone, keyed by the low byte of each code unit.
std::ptrdiff_t find_text(std::u16string_view text, std::u16string_view pattern);

// A text of "key TAB value" lines ending in CR LF, held in memory. A key is
// found as a search for CR LF + key + TAB would find it: only after a line
// break (never on the first line), on the first such line.
class EntryTable {
  public:
    // Only the first this many characters of an entry, counted from its key,
    // are ever read.
    static constexpr std::size_t entry_window = 99;

    // The text runs to its first 0 unit.
    explicit EntryTable(std::u16string text);
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;

    // Little-endian UTF-16 bytes; an odd last byte is dropped.
    static std::u16string text_from_bytes(const QByteArray& bytes);

    // The value of `key`: the rest of its line within the entry window.
    std::optional<std::u16string> lookup(std::u16string_view key) const;

  private:
    std::ptrdiff_t key_position(std::u16string_view key) const;

    static constexpr std::size_t no_line = static_cast<std::size_t>(-1);

    std::u16string text_;
    // Every line after a line break that holds a TAB, CR or LF, by number:
    // where it starts, and the number of the next line that opens alike.
    std::vector<std::size_t> line_starts_;
    std::vector<std::size_t> next_alike_;
    // Each opening, a line's text up to and including its first TAB, CR or
    // LF, to the number of the first line that opens so.
    std::unordered_map<std::u16string_view, std::size_t> first_alike_;
};

} // namespace vocalith

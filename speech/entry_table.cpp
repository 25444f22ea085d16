#include "speech/entry_table.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vocalith {

namespace {

constexpr std::u16string_view line_end = u"\r\n";

bool breaks_entries(char16_t unit) {
    return unit == u'\t' || unit == u'\r' || unit == u'\n';
}

} // namespace

std::ptrdiff_t find_text(std::u16string_view text, std::u16string_view pattern) {
    const std::ptrdiff_t m = static_cast<std::ptrdiff_t>(pattern.size());
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(text.size());
    if (m == 0 || m > n)
        return -1;
    // For each low byte, the pattern positions holding it, last first.
    std::array<std::vector<std::ptrdiff_t>, 256> positions;
    for (std::ptrdiff_t k = m - 1; k >= 0; --k)
        positions[pattern[k] & 0xFF].push_back(k);

    for (std::ptrdiff_t end = m - 1; end < n;) {
        std::ptrdiff_t j = m - 1;
        while (j >= 0 && pattern[j] == text[end - (m - 1 - j)])
            --j;
        if (j < 0)
            return end - (m - 1);
        std::ptrdiff_t shift = j + 1;
        for (const std::ptrdiff_t k : positions[text[end - (m - 1 - j)] & 0xFF]) {
            if (k < j) {
                shift = j - k;
                break;
            }
        }
        end += shift;
    }
    return -1;
}

EntryTable::EntryTable(std::u16string text) : text_(std::move(text)) {
    text_.resize(std::u16string_view(text_.c_str()).size());
    const std::u16string_view all(text_);
    std::vector<std::u16string_view> openings;
    for (std::size_t i = all.find(line_end); i != std::u16string_view::npos;
         i = all.find(line_end, i + 1)) {
        const std::size_t start = i + line_end.size();
        const auto first_break = std::find_if(all.begin() + start, all.end(), breaks_entries);
        if (first_break != all.end())
            openings.emplace_back(all.begin() + start, first_break + 1);
    }
    line_starts_.resize(openings.size());
    first_alike_.reserve(openings.size());
    next_alike_.assign(openings.size(), no_line);
    // From the last line up, so that each chain of alike lines runs in text
    // order.
    for (std::size_t line = openings.size(); line-- > 0;) {
        line_starts_[line] = static_cast<std::size_t>(openings[line].data() - all.data());
        const auto [first, added] = first_alike_.try_emplace(openings[line], line);
        if (!added) {
            next_alike_[line] = first->second;
            first->second = line;
        }
    }
}

std::u16string EntryTable::text_from_bytes(const QByteArray& bytes) {
    std::u16string text(static_cast<std::size_t>(bytes.size() / 2), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

std::ptrdiff_t EntryTable::key_position(std::u16string_view key) const {
    // The search for CR LF + key + TAB can match only where a line starts,
    // and only on a line that opens as the key up to its first break does;
    // so only those lines are compared, first to last.
    std::u16string pattern(key);
    pattern.push_back(u'\t');
    const auto first_break = std::find_if(pattern.begin(), pattern.end(), breaks_entries);
    const std::u16string_view opening(pattern.begin(), first_break + 1);
    const auto first = first_alike_.find(opening);
    if (first == first_alike_.end())
        return -1;
    const std::u16string_view all(text_);
    for (std::size_t line = first->second; line != no_line; line = next_alike_[line]) {
        const std::size_t start = line_starts_[line];
        if (all.substr(start, pattern.size()) == pattern)
            return static_cast<std::ptrdiff_t>(start);
    }
    return -1;
}

std::optional<std::u16string> EntryTable::lookup(std::u16string_view key) const {
    if (key.empty())
        return std::nullopt;
    const std::ptrdiff_t start = key_position(key);
    if (start < 0)
        return std::nullopt;
    std::u16string_view entry = std::u16string_view(text_).substr(start, entry_window);
    const std::size_t tab = entry.find(u'\t');
    if (tab != std::u16string_view::npos && tab > 0)
        entry.remove_prefix(tab + 1);
    // Cut also at index 0: an empty value must not run into the next line.
    const std::size_t end = entry.find(line_end);
    if (end != std::u16string_view::npos)
        entry = entry.substr(0, end);
    return std::u16string(entry);
}

} // namespace vocalith

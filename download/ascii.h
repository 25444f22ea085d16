/*
 * Lower-cases, compares and trims text byte by byte without the locale, so letters outside A to Z
 * keep their case.
 */
#pragma once

#include <string>
#include <string_view>

namespace drovane {

inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline std::string ascii_lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = ascii_lower(c);
    return lowered;
}

inline bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return ascii_lower(a) == ascii_lower(b);
}

// `text` without the spaces and control characters at its ends.
inline std::string_view trim_blanks(std::string_view text) {
    // As a signed char a byte from 0x80 up would be negative and count as a blank, so UTF-8
    // letters at the ends would be cut off.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace drovane

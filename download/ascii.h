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

} // namespace drovane

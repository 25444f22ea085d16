#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// The voice libraries of the speech library as the options window lists
// them, read without a window.

// The text of the codes from the first up to the first 0 code, or all of
// them when none is 0.
QString uchartostring(const uint16_t* m_uchar, std::size_t count);
template <std::size_t N> QString uchartostring(const uint16_t (&m_uchar)[N]) {
    return uchartostring(m_uchar, N);
}

// One library of the list: its number, kept so that choosing the item loads
// the library it names even when a library before it was left out, and
// its text, the Chinese name, "-" and the English name.
struct voice_item {
    uint16_t library = 0;
    QString text;
};

struct voice_list {
    std::vector<voice_item> items; // the libraries whose header reads
    int current = -1;              // the item of the library in use (letter case ignored), or -1
};

// Lists the libraries; one whose header cannot be read is left out.
voice_list installed_voices();
// Makes library `library` the one that reads aloud, when its header reads.
void choose_voice(uint16_t library);

#pragma once

#include "speech/entry_table.h"
#include "speech/voice_library.h"

#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vocalith {

enum class ReadingMode { text = 0, pinyin = 2 };

struct Piece {
    std::size_t position;
    std::size_t length;
    QByteArray sound;
};

// What the text holds at a reading position: a piece to play or nothing,
// and where reading goes on.
struct PieceStep {
    std::optional<Piece> piece;
    std::size_t next_position;
};

// The longest word of at most five characters at `position` that the
// lexicon lists and the voice can sound; without one the character is
// passed over. No lexicon finds no word.
PieceStep next_text_piece(std::u16string_view text, std::size_t position, const EntryTable* lexicon,
                          VoiceLibrary& voice);

// In pinyin mode the syllable up to the next blank, played whole; reading
// goes on behind the blank whether or not it has a sound.
PieceStep next_piece(ReadingMode mode, std::u16string_view text, std::size_t position,
                     const EntryTable* lexicon, VoiceLibrary& voice);

} // namespace vocalith

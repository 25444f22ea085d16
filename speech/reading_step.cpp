/*
 * Cuts the next piece to play out of a text, by lexicon words or by blanks, and fetches its sound
 * from the voice. The caller passes each next_position back in, and must stop once it reaches the
 * text's size, since a larger position would make the length subtractions wrap.
 */
#include "speech/reading_step.h"

#include <algorithm>

namespace vocalith {

namespace {

constexpr std::size_t longest_word = 5;

PieceStep next_pinyin_piece(std::u16string_view text, std::size_t position, VoiceLibrary& voice) {
    const std::size_t blank = text.find(u' ', position);
    const std::size_t length =
        (blank == std::u16string_view::npos ? text.size() : blank) - position;
    // Skips the blank too, so the last syllable ends one past the text: "ni3" at 0 gives 4.
    const std::size_t next = position + length + 1;
    if (auto sound = voice.syllable_sound(text.substr(position, length)))
        return {Piece{position, length, std::move(*sound)}, next};
    return {std::nullopt, next};
}

} // namespace

PieceStep next_text_piece(std::u16string_view text, std::size_t position, const EntryTable* lexicon,
                          VoiceLibrary& voice) {
    if (lexicon) {
        // Longest first; a word listed but without a sound gives way to a shorter one.
        for (std::size_t n = std::min(longest_word, text.size() - position); n >= 1; --n) {
            const auto pinyin = lexicon->lookup(text.substr(position, n));
            if (!pinyin)
                continue;
            if (auto sound = voice.syllable_sound(*pinyin))
                return {Piece{position, n, std::move(*sound)}, position + n};
        }
    }
    return {std::nullopt, position + 1};
}

PieceStep next_piece(ReadingMode mode, std::u16string_view text, std::size_t position,
                     const EntryTable* lexicon, VoiceLibrary& voice) {
    return mode == ReadingMode::text ? next_text_piece(text, position, lexicon, voice)
                                     : next_pinyin_piece(text, position, voice);
}

} // namespace vocalith

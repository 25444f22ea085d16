#pragma once

#include "platform/core/audio_output.h"
#include "speech/entry_table.h"
#include "speech/vocalith.h"

#include <QFile>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace vocalith {

// The header of a voice library file; nullopt when the file cannot be opened
// or is shorter than a header.
std::optional<whcfhead> read_library_header(const QString& path);

platform::WaveFormat wave_format(const whcfhead& header);

// One voice library file: a header, a syllable index of "syllable TAB offset
// TAB length" lines, and the raw sound of each syllable.
class VoiceLibrary {
  public:
    // Only the first this many characters of a syllable are ever looked up.
    static constexpr std::size_t longest_syllable = 49;

    // The longest sound of one syllable that is ever read.
    static constexpr qint64 longest_sound_seconds = 10;

    struct SoundRange {
        qint64 offset;
        qint64 length;
        bool operator==(const SoundRange&) const = default;
    };

    // Opened read-only; nullptr when the file cannot be opened or its header
    // leaves it unusable (no sample block size, no index inside the file).
    static std::unique_ptr<VoiceLibrary> open(const QString& path);

    const whcfhead& header() const { return header_; }
    platform::WaveFormat format() const { return wave_format(header_); }

    // The syllable's sound as far as it lies in the sound area it starts in
    // (behind the header, before or behind the index) and at most ten
    // seconds long; nullopt when the index does not list it or it starts in
    // no sound area.
    std::optional<SoundRange> lookup_syllable(std::u16string_view syllable) const;

    // The sounds of the blank-separated syllables in a row, each but the last
    // cut at its tail by 5 % in whole sample blocks, so words run together;
    // syllables not in the index are left out. nullopt when none is found.
    std::optional<QByteArray> syllable_sound(std::u16string_view pinyin);

    // The bytes of `length` less its cut tail.
    qint64 shortened_length(qint64 length) const;

  private:
    explicit VoiceLibrary(const QString& path);

    struct Area {
        qint64 begin;
        qint64 end;
    };

    QFile file_;
    std::array<Area, 2> sound_areas_{};
    qint64 longest_sound_ = 0;
    whcfhead header_{};
    std::unique_ptr<EntryTable> index_;
};

} // namespace vocalith

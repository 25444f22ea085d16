#pragma once

#include <QString>
#include <QStringView>
#include <functional>

// The Mandarin readings of the Unicode Han Database, shared by the
// generators of the speech lexicon and of the pinyin table.

// A reading with tone marks as numbered pinyin: "lǜ" -> "lv4"; a syllable
// without a mark takes `neutral_tone` ("de" -> "de5" or "de0").
QString numbered_syllable(const QString& marked, int neutral_tone);

// Whether a word is made of Han characters only (and is not empty).
bool is_han_word(const QString& word);

// Calls `take` with each character's code and its value of `field` from
// Debian's bzip2-packed Unihan_Readings.txt. Returns false when the file
// cannot be unpacked.
bool read_unihan_field(const QString& packed_path, QStringView field,
                       const std::function<void(char32_t, QStringView)>& take);

// The kMandarin readings: the customary one first, separated by blanks.
bool read_mandarin_readings(const QString& packed_path,
                            const std::function<void(char32_t, QStringView)>& take);

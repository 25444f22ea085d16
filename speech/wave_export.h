#pragma once

#include "speech/entry_table.h"
#include "speech/vocalith.h"
#include "speech/voice_library.h"

#include <QString>
#include <string_view>

namespace vocalith {

// Writes the sound of `text`, read in text mode, as a wave file in the
// format of `header`, replacing any file of that name. 1, or -1 when the
// file cannot be written whole; a partly written file is removed. Without a
// voice the file holds the header alone.
int export_wave(const QString& path, std::u16string_view text, const EntryTable* lexicon,
                VoiceLibrary* voice, const whcfhead& header);

} // namespace vocalith

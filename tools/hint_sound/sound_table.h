#pragma once

#include "tools/hint_sound/tone.h"

#include <QString>
#include <vector>

// One wave file of the sound folder, named relative to it.
struct SoundFile {
    QString name;
    Tone tone;
};

// Every sound the build makes: the hint before a recording, and the word
// game's sounds, named by the game's actions.
std::vector<SoundFile> sound_table();

// Writes every sound of the table into `folder`, making its subfolders.
// False when a file cannot be written.
bool write_sound_folder(const QString& folder);

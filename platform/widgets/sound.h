#pragma once

#include <QString>
#include <memory>

// Flags of sndplaysounda, by the system's values.
enum SoundFlags : unsigned { snd_sync = 0, snd_async = 1, snd_nodefault = 2 };

// Starts playing a wave file on the machine's sound output (the sound
// server's default sink where a server answers) and returns at once; false
// when the file is missing or holds no sound that plays. Then the desktop's
// default sound is given instead, unless `flags` holds `snd_nodefault`.
// Where the machine has no sound device the sound plays silently.
bool sndplaysounda(const QString& wave_file, unsigned flags);

namespace platform {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts the wave file; false when it is missing or cannot be played.
    virtual bool play(const QString& wave_file) = 0;
    // The desktop's default sound.
    virtual void beep() = 0;
};

// The desktop's warning sound, as a device that cannot be opened gives.
void warning_beep();

// Installs `player` (nullptr restores the real one) and returns the old one.
std::unique_ptr<SoundPlayer> set_sound_player(std::unique_ptr<SoundPlayer> player);

} // namespace platform

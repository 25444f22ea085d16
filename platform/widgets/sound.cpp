#include "platform/widgets/sound.h"

#include "platform/core/shutdown.h"
#include "platform/core/wave_file_player.h"

#include <QApplication>

namespace {

// Never destroyed: its workers end with the program's parts, while the
// application object still runs, and a player swapped out by a test leaves
// none of them behind.
platform::WaveFilePlayer& device_sounds() {
    static platform::WaveFilePlayer* const sounds = [] {
        auto* made = new platform::WaveFilePlayer;
        platform::end_with_program(platform::LongLivedPart::sounds, [made] { made->stop(); });
        return made;
    }();
    return *sounds;
}

class DeviceSoundPlayer final : public platform::SoundPlayer {
  public:
    bool play(const QString& wave_file) override { return device_sounds().play(wave_file); }
    void beep() override { QApplication::beep(); }
};

std::unique_ptr<platform::SoundPlayer>& current_player() {
    // Never destroyed, like the sounds it plays.
    static auto& player =
        *new std::unique_ptr<platform::SoundPlayer>(std::make_unique<DeviceSoundPlayer>());
    return player;
}

} // namespace

bool sndplaysounda(const QString& wave_file, unsigned flags) {
    if (current_player()->play(wave_file))
        return true;
    if (!(flags & snd_nodefault))
        current_player()->beep();
    return false;
}

namespace platform {

void warning_beep() {
    current_player()->beep();
}

std::unique_ptr<SoundPlayer> set_sound_player(std::unique_ptr<SoundPlayer> player) {
    if (!player)
        player = std::make_unique<DeviceSoundPlayer>();
    std::swap(player, current_player());
    return player;
}

} // namespace platform

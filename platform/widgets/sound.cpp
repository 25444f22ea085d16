#include "platform/widgets/sound.h"

#include "platform/core/wave_file_player.h"

#include <QApplication>

namespace {

class DeviceSoundPlayer final : public platform::SoundPlayer {
  public:
    bool play(const QString& wave_file) override { return sounds_.play(wave_file); }
    void beep() override { QApplication::beep(); }

  private:
    platform::WaveFilePlayer sounds_;
};

std::unique_ptr<platform::SoundPlayer>& current_player() {
    static std::unique_ptr<platform::SoundPlayer> player = std::make_unique<DeviceSoundPlayer>();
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

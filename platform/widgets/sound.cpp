#include "platform/widgets/sound.h"

#include "platform/core/files.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

class DeviceSoundPlayer final : public platform::SoundPlayer {
  public:
    bool play(const QString& wave_file) override {
        if (!file_exists(wave_file))
            return false;
        if (QMediaDevices::audioOutputs().isEmpty())
            return true;
        // The effect deletes itself when it has played, or when the file
        // turns out not to play, so calls never wait.
        auto* effect = new QSoundEffect;
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying())
                effect->deleteLater();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                effect->deleteLater();
        });
        effect->setSource(QUrl::fromLocalFile(wave_file));
        effect->play();
        return true;
    }
    void beep() override { QApplication::beep(); }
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

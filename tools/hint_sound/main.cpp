// Makes the hint sound played before a recording starts.
//
// Usage: hint_sound <recstart.wav>

#include "tools/hint_sound/hint_tone.h"
#include "tools/hint_sound/pcm_wave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hint_sound <recstart.wav>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray wave = pcm_wave(rising_hint_tone(hint_sample_rate), hint_sample_rate);
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(wave) != wave.size() || !file.flush()) {
        std::fprintf(stderr, "hint_sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

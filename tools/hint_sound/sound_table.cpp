#include "tools/hint_sound/sound_table.h"

#include "tools/hint_sound/pcm_wave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5, e6 = 1318.5, g6 = 1568.0,
                 a6 = 1760.0, b6 = 1975.5;

// A bell: a bright third harmonic over the fundamental, and a long ring.
Tone bell(std::vector<Note> notes) {
    Tone tone{std::move(notes)};
    tone.overtones[0] = 0.2;
    tone.overtones[1] = 0.12;
    tone.loudest = 0.4;
    return tone;
}

} // namespace

std::vector<SoundFile> sound_table() {
    // Before a recording: a rising triad, high enough to stand out in a room,
    // soft enough not to startle.
    Tone recstart{{{c6, c6, 0.1, 0.08}, {e6, e6, 0.1, 0.08}, {g6, g6, 0.1, 0.08}}};
    recstart.overtones[0] = 0.15;

    // A word is picked up: one short blip sliding up.
    Tone take{{{700, 1400, 0.07, 0.1}}};
    take.overtones[0] = 0.1;
    take.loudest = 0.35;

    // The hand carries it back: a breathy whoosh falling away.
    Tone back{{{900, 300, 0.22, 0.2}}};
    back.noise = 0.4;
    back.loudest = 0.4;

    // A buzz, low and hollow with odd harmonics, twice: wrong, but not harsh.
    Tone error{{{150, 140, 0.13, 0.3}, {150, 140, 0.2, 0.3}}};
    error.overtones[1] = 0.33;
    error.overtones[3] = 0.2;
    error.loudest = 0.6;

    return {
        {QStringLiteral("recstart.wav"), recstart},
        {QStringLiteral("nwgame/take.wav"), take},
        {QStringLiteral("nwgame/back.wav"), back},
        // Right: two bright notes going up, ringing out.
        {QStringLiteral("nwgame/right.wav"), bell({{e6, e6, 0.09, 0.1}, {b6, b6, 0.35, 0.14}})},
        {QStringLiteral("nwgame/error.wav"), error},
        // The next question: one soft ding.
        {QStringLiteral("nwgame/next.wav"), bell({{a6, a6, 0.3, 0.1}})},
        // The round is over: a little fanfare up the major chord, the last
        // note held.
        {QStringLiteral("nwgame/finished.wav"),
         bell(
             {{c5, c5, 0.12, 0.2}, {e5, e5, 0.12, 0.2}, {g5, g5, 0.12, 0.2}, {c6, c6, 0.55, 0.3}})},
    };
}

bool write_sound_folder(const QString& folder) {
    for (const SoundFile& sound : sound_table()) {
        const QString path = QDir(folder).filePath(sound.name);
        const QByteArray wave =
            pcm_wave(render_tone(sound.tone, tone_sample_rate), tone_sample_rate);
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
            file.write(wave) != wave.size() || !file.flush())
            return false;
    }
    return true;
}

#pragma once

// What the tests and the benchmark of read-aloud speech at a real sound
// server share: the voice's own sound of a text, and when the first sound
// after a call arrived at the sink.

#include "platform/core/audio_output.h"
#include "platform/testing/sound_server.h"
#include "speech/speech_engine.h"

#include <QByteArray>
#include <QString>
#include <string_view>

namespace vocalith_testing {

// The index of the first sample from `from` on that is not silence; -1 when
// all are.
qint64 first_sound(const QByteArray& pcm16, qint64 from);

// The voice's sound of a text, as the wave file it writes holds it.
struct Wave {
    QString path;
    platform::WaveFormat format;
    QByteArray sound;
};

// Written into `folder`.
Wave wave_of(vocalith::SpeechEngine& engine, const QString& folder, std::u16string_view text);

// Milliseconds of silence a sound starts with.
double lead_in_ms(const Wave& wave);

// Milliseconds from `call` to the first sound the recorder heard after it;
// negative when none came within `timeout_ms`. Handles events meanwhile.
double ms_to_first_sound(const testing_support::ArrivalRecorder& recorder,
                         testing_support::ArrivalRecorder::Clock::time_point call,
                         int timeout_ms = 10000);

} // namespace vocalith_testing

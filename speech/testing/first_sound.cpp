/*
 * Measures silence and delay in 16-bit speech. A text is exported through the engine and read back
 * for its format and samples, and the same search for a nonzero sample serves that sound and the
 * recorder's live one.
 */
#include "speech/testing/first_sound.h"

#include "platform/core/wave_header.h"
#include "platform/testing/event_wait.h"
#include "speech/voice_library.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <chrono>
#include <cstring>

namespace vocalith_testing {

qint64 first_sound(const QByteArray& pcm16, qint64 from) {
    // Both bytes of a sample must be there: of 5 bytes, samples 0 and 1 are read and the last byte
    // is ignored.
    for (qint64 i = from; 2 * i + 1 < pcm16.size(); ++i) {
        if (qFromLittleEndian<qint16>(pcm16.constData() + 2 * i) != 0)
            return i;
    }
    return -1;
}

Wave wave_of(vocalith::SpeechEngine& engine, const QString& folder, std::u16string_view text) {
    Wave wave;
    wave.path =
        QDir(folder).filePath(QString::number(qHash(QStringView(text))) + QStringLiteral(".wav"));
    engine.convert_text_to_wav(wave.path.toStdU16String(), text);
    QFile file(wave.path);
    if (!file.open(QIODevice::ReadOnly))
        return wave;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < platform::wave_header_size)
        return wave;
    // The file's format record is the one the voice library's header holds.
    whcfhead header{};
    // The format fields follow the 12-byte RIFF header and the 8-byte chunk header, hence 20.
    std::memcpy(header.m_sf, bytes.constData() + 20, sizeof header.m_sf);
    wave.format = vocalith::wave_format(header);
    wave.sound = bytes.mid(platform::wave_header_size);
    return wave;
}

double lead_in_ms(const Wave& wave) {
    const qint64 first = first_sound(wave.sound, 0);
    // For one channel, 441 silent samples at 22050 a second give 20 ms; wholly silent sound gives
    // 0.
    return first < 0 || wave.format.samples_per_second == 0
               ? 0
               : first * 1000.0 / wave.format.samples_per_second;
}

double ms_to_first_sound(const testing_support::ArrivalRecorder& recorder,
                         testing_support::ArrivalRecorder::Clock::time_point call, int timeout_ms) {
    const qint64 from = recorder.first_at(call);
    qint64 heard = -1;
    // Each check searches again from `from` and leaves the index in `heard` for the arrival lookup
    // below.
    if (!testing_support::wait_for(
            [&] { return (heard = first_sound(recorder.samples(), from)) >= 0; }, timeout_ms))
        return -1;
    return std::chrono::duration<double, std::milli>(recorder.arrival(heard) - call).count();
}

} // namespace vocalith_testing

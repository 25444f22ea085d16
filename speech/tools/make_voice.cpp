// Generates a Mandarin voice library: one recording of every syllable that
// the lexicon uses, spoken by espeak-ng's pinyin voice, with the silence
// around it trimmed so that words run together. The voice is the plain one
// or, named by its kind, one of espeak-ng's variants of it, so that the
// learner has a choice of voices.
//
// make_voice LEXICON OUTPUT [female]

#include "speech/entry_table.h"
#include "speech/voice_library_writer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "make_voice: %s\n", qPrintable(message));
    std::exit(1);
}

// Every syllable of the pinyin column, as numbered pinyin.
std::vector<std::u16string> lexicon_syllables(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read " + path);
    const std::u16string text = vocalith::EntryTable::text_from_bytes(file.readAll());
    static const QRegularExpression form(QStringLiteral("^[a-z]+[1-5]$"));
    std::set<std::u16string> syllables;
    const QString all = QString::fromStdU16String(text);
    for (const QStringView line : QStringView(all).split(u"\r\n")) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        for (const QStringView syllable : line.mid(tab + 1).split(u' '))
            if (form.match(syllable).hasMatch())
                syllables.insert(syllable.toString().toStdU16String());
    }
    return {syllables.begin(), syllables.end()};
}

// A voice: espeak-ng's voice name and the names the library carries.
struct Voice {
    const char* kind;
    const char* espeak_voice;
    const char16_t* chinese_name;
    const char16_t* english_name;
};

const Voice voices[] = {
    {"", "cmn-latn-pinyin", u"普通话（espeak-ng）", u"Mandarin (espeak-ng)"},
    {"female", "cmn-latn-pinyin+f3", u"普通话女声（espeak-ng）", u"Mandarin female (espeak-ng)"},
};

struct Recording {
    platform::WaveFormat format;
    QByteArray samples;
};

// A wave file as espeak-ng writes it to a pipe: its data size is unknown,
// so the samples run to the end.
std::optional<Recording> parse_wave(const QByteArray& wave) {
    if (!wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    Recording recording{};
    for (qsizetype at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wave.constData() + at + 4);
        if (id == "fmt " && size >= 16 && at + 24 <= wave.size()) {
            const char* f = wave.constData() + at + 8;
            recording.format = {
                qFromLittleEndian<quint16>(f),      qFromLittleEndian<quint16>(f + 2),
                qFromLittleEndian<quint32>(f + 4),  qFromLittleEndian<quint32>(f + 8),
                qFromLittleEndian<quint16>(f + 12), qFromLittleEndian<quint16>(f + 14)};
        } else if (id == "data") {
            recording.samples = wave.mid(at + 8, std::min<qint64>(size, wave.size() - at - 8));
            return recording;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Drops the quiet start and end of 16-bit mono speech, keeping a few
// milliseconds of each so that no onset is clipped.
QByteArray trim_silence(const QByteArray& samples, quint32 sample_rate) {
    constexpr int quiet = 200;
    const qsizetype count = samples.size() / 2;
    const auto loud = [&](qsizetype i) {
        return std::abs(qFromLittleEndian<qint16>(samples.constData() + 2 * i)) > quiet;
    };
    qsizetype first = 0;
    while (first < count && !loud(first))
        ++first;
    qsizetype last = count;
    while (last > first && !loud(last - 1))
        --last;
    const qsizetype margin = sample_rate / 200; // 5 ms
    first = std::max<qsizetype>(0, first - margin);
    last = std::min(count, last + margin);
    return samples.mid(2 * first, 2 * (last - first));
}

std::optional<Recording> speak(const Voice& voice, const std::u16string& syllable) {
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QString::fromLatin1(voice.espeak_voice),
                  QStringLiteral("--stdout"), QString::fromStdU16String(syllable)});
    if (!espeak.waitForFinished(60000) || espeak.exitCode() != 0)
        return std::nullopt;
    auto recording = parse_wave(espeak.readAllStandardOutput());
    if (!recording || recording->format.format_tag != 1 || recording->format.channels != 1 ||
        recording->format.bits_per_sample != 16)
        return std::nullopt;
    recording->samples = trim_silence(recording->samples, recording->format.samples_per_second);
    return recording;
}

} // namespace

int main(int argc, char** argv) {
    const char* kind = argc == 4 ? argv[3] : "";
    const auto voice = std::find_if(std::begin(voices), std::end(voices),
                                    [&](const Voice& v) { return std::strcmp(v.kind, kind) == 0; });
    if (argc < 3 || argc > 4 || voice == std::end(voices)) {
        std::fprintf(stderr, "usage: make_voice LEXICON OUTPUT [female]\n");
        return 2;
    }
    const std::vector<std::u16string> syllables =
        lexicon_syllables(QString::fromLocal8Bit(argv[1]));
    if (syllables.empty())
        fail("the lexicon holds no syllables");

    std::vector<std::optional<Recording>> recordings(syllables.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& worker : workers)
        worker = std::thread([&] {
            for (std::size_t i = next++; i < syllables.size(); i = next++)
                recordings[i] = speak(*voice, syllables[i]);
        });
    for (std::thread& worker : workers)
        worker.join();

    std::vector<vocalith::RecordedSyllable> recorded;
    std::optional<platform::WaveFormat> format;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        if (!recordings[i] || recordings[i]->samples.isEmpty()) {
            std::fprintf(stderr, "make_voice: no sound for %s\n",
                         qPrintable(QString::fromStdU16String(syllables[i])));
            continue;
        }
        if (!format)
            format = recordings[i]->format;
        if (recordings[i]->format.samples_per_second != format->samples_per_second)
            fail("espeak-ng changed its sample rate");
        recorded.push_back({syllables[i], recordings[i]->samples});
    }
    if (!format)
        fail("espeak-ng gave no sound");

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray library = vocalith::build_voice_library(
        {voice->chinese_name, voice->english_name, *format}, recorded);
    if (!file.open(QIODevice::WriteOnly) || file.write(library) != library.size() || !file.commit())
        fail("cannot write " + QString::fromLocal8Bit(argv[2]));
    std::printf("%zu syllables, %lld bytes\n", recorded.size(),
                static_cast<long long>(library.size()));
    return 0;
}

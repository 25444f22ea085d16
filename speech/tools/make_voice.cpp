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
#include <QRegularExpression>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <set>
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
    static const QRegularExpression& form =
        *new QRegularExpression(QStringLiteral("^[a-z]+[1-5]$"));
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

// espeak-ng hands its sound to a callback that carries nothing of ours, so
// the samples of the syllable being spoken are gathered through this.
QByteArray* heard = nullptr;

int hear(short* wave, int count, espeak_EVENT*) {
    if (wave && count > 0) {
        const qsizetype at = heard->size();
        heard->resize(at + 2 * qsizetype(count));
        qToLittleEndian<qint16>(wave, count, heard->data() + at);
    }
    return 0;
}

// Loads espeak-ng and the voice once for all syllables. The library keeps one
// state for the whole process, so syllables are spoken one after another, and
// each starts where the one before left the synthesiser (its pitch flutter,
// the female voice's echo and breath noise): the syllables' sorted order is
// what keeps the recordings the same from run to run.
platform::WaveFormat start_espeak(const Voice& voice) {
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0)
        fail("cannot start espeak-ng");
    if (espeak_SetVoiceByName(voice.espeak_voice) != EE_OK)
        fail(QStringLiteral("espeak-ng has no voice ") + voice.espeak_voice);
    espeak_SetSynthCallback(hear);
    const auto samples_per_second = quint32(rate);
    return {1, 1, samples_per_second, 2 * samples_per_second, 2, 16};
}

// The syllable spoken as espeak-ng's command line speaks a text, without the
// silence around it; empty when espeak-ng gave no sound.
QByteArray speak(const std::u16string& syllable, quint32 sample_rate) {
    const QByteArray text = QString::fromStdU16String(syllable).toUtf8();
    QByteArray samples;
    heard = &samples;
    const espeak_ERROR status =
        espeak_Synth(text.constData(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_AUTO | espeakPHONEMES | espeakENDPAUSE, nullptr, nullptr);
    heard = nullptr;
    return status == EE_OK ? trim_silence(samples, sample_rate) : QByteArray();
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

    const platform::WaveFormat format = start_espeak(*voice);
    std::vector<vocalith::RecordedSyllable> recorded;
    for (const std::u16string& syllable : syllables) {
        QByteArray samples = speak(syllable, format.samples_per_second);
        if (samples.isEmpty())
            std::fprintf(stderr, "make_voice: no sound for %s\n",
                         qPrintable(QString::fromStdU16String(syllable)));
        else
            recorded.push_back({syllable, std::move(samples)});
    }
    if (recorded.empty())
        fail("espeak-ng gave no sound");

    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    const QByteArray library =
        vocalith::build_voice_library({voice->chinese_name, voice->english_name, format}, recorded);
    if (!file.open(QIODevice::WriteOnly) || file.write(library) != library.size() || !file.commit())
        fail("cannot write " + QString::fromLocal8Bit(argv[2]));
    std::printf("%zu syllables, %lld bytes\n", recorded.size(),
                static_cast<long long>(library.size()));
    return 0;
}

// Writes a Chinese text as a wave file through the speech library of the
// application folder, loaded at run time with the application folder as
// current folder, as the client loads it.
//
// vocalith_say WAVE_FILE TEXT

#include "speech/vocalith.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vocalith_say WAVE_FILE TEXT\n");
        return 2;
    }
    const QString wave = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const std::u16string text = QString::fromLocal8Bit(argv[2]).toStdU16String();
    // The library finds its voices and lexicon in the current folder.
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));

    QLibrary vocalith(QStringLiteral(MORIVANTA_APP_DIR "libVocalith.so"));
    const auto lib_count =
        reinterpret_cast<decltype(&GetLibCount)>(vocalith.resolve("GetLibCount"));
    const auto convert =
        reinterpret_cast<decltype(&ConvertTextToWav)>(vocalith.resolve("ConvertTextToWav"));
    if (!lib_count || !convert) {
        std::fprintf(stderr, "vocalith_say: %s\n", qPrintable(vocalith.errorString()));
        return 1;
    }
    if (lib_count() < 1) {
        std::fprintf(stderr, "vocalith_say: no voice library in %s\n", MORIVANTA_APP_DIR);
        return 1;
    }
    if (convert(wave.toStdU16String().c_str(), text.c_str()) != 1) {
        std::fprintf(stderr, "vocalith_say: cannot write %s\n", qPrintable(wave));
        return 1;
    }
    const qint64 sound = QFileInfo(wave).size() - 58;
    std::printf("%s: %lld bytes of sound\n", qPrintable(wave), static_cast<long long>(sound));
    return sound > 0 ? 0 : 1;
}

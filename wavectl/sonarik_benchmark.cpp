// Opening and drawing a minute of recorded sound, next to merely reading
// the file.
#include "wavectl/wave_file.h"
#include "wavectl/waveform_drawing.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

const QString& minute_file() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("minute.wav"));
        // Sixty seconds of 88200 bytes each make 5292000 bytes, two per sample. The folder is
        // static so that the file outlasts every benchmark that reads it.
        QByteArray data(60 * 88200, '\0');
        // Sets only the second, high byte of each little-endian sample. The sine stays within -100
        // to 100, which fits a signed char and gives samples up to 100 * 256 = 25600.
        for (qsizetype i = 0; i + 1 < data.size(); i += 2)
            data[i + 1] = static_cast<char>(std::lround(100 * std::sin(i * 0.001)));
        sonarik::write_wave_file(file, sonarik::recording_format, data);
        return file;
    }();
    return path;
}

// The baseline: what it takes to get the bytes off the disk, without parsing them.
void ReadTheFile(benchmark::State& state) {
    for (auto _ : state) {
        QFile file(minute_file());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}
BENCHMARK(ReadTheFile)->Unit(benchmark::kMillisecond);

void OpenTheFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sonarik::read_wave_file(minute_file()));
}
BENCHMARK(OpenTheFile)->Unit(benchmark::kMillisecond);

// Reads the file anew on each pass, so its time less that of Draw is roughly the cost of opening.
// The image is made once, outside the timing.
void OpenAndDraw(benchmark::State& state) {
    QImage image(420, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        const sonarik::LoadedWave wave = sonarik::read_wave_file(minute_file());
        QPainter painter(&image);
        sonarik::draw_gradient(painter, image.rect(), Qt::darkBlue, Qt::black);
        sonarik::draw_wave(painter, image.rect(), *wave.format, wave.data, Qt::green);
    }
}
BENCHMARK(OpenAndDraw)->Unit(benchmark::kMillisecond);

// The sound is read before the loop, so only the gradient and the waveform are timed.
void Draw(benchmark::State& state) {
    const sonarik::LoadedWave wave = sonarik::read_wave_file(minute_file());
    QImage image(420, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        sonarik::draw_gradient(painter, image.rect(), Qt::darkBlue, Qt::black);
        sonarik::draw_wave(painter, image.rect(), *wave.format, wave.data, Qt::green);
    }
}
BENCHMARK(Draw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

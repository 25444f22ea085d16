// Drawing one frame of a stroke-order movie at the size of the full-size
// animation window's player (its design size, and maximised on a 1920 by
// 1080 screen), next to reading the movie.
#include "platform/widgets/movie_painting.h"
#include "tools/movies/character_strokes.h"
#include "tools/movies/stroke_movie.h"

#include <QFile>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// 你: seven strokes; the frame drawn is the last, with all of them filled.
const QByteArray& movie_bytes() {
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(STROKE_DATA_DIR "你.json"));
        file.open(QIODevice::ReadOnly);
        return movies::stroke_movie({movies::read_character_strokes(file.readAll()).value()}, true);
    }();
    return bytes;
}

void ReadTheMovie(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::parse_movie(movie_bytes()));
}
BENCHMARK(ReadTheMovie)->Unit(benchmark::kMicrosecond);

void DrawTheLastFrame(benchmark::State& state) {
    const platform::Movie movie = platform::parse_movie(movie_bytes()).value();
    QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        platform::draw_movie_frame(painter, movie, movie.frame_count - 1, image.rect(),
                                   QColor(0xef, 0xef, 0xef));
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The player of the full-size window at its design size (1993 by 1092 layout
// units), and maximised.
BENCHMARK(DrawTheLastFrame)->Args({436, 273})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

#pragma once

// A character's strokes as hanzi-writer-data gives them: per stroke its
// outline and its median (the line a brush follows), in writing order. Read
// into twips on a square of `character_size` pixels, y growing downwards.

#include "tools/movies/movie_writer.h"

#include <QByteArray>
#include <QPoint>
#include <optional>
#include <vector>

namespace movies {

constexpr int character_size = 256;

struct Stroke {
    Contour outline;
    std::vector<QPoint> median;
};

// The strokes of a character file of the package, or nothing when the file
// is not one.
std::optional<std::vector<Stroke>> read_character_strokes(const QByteArray& json);

} // namespace movies

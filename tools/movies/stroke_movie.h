#pragma once

// The stroke-order movie of one or more characters, written side by side:
// each character shows first as a pale guide; then stroke after stroke a
// brush draws along the stroke's median and the stroke is filled by its
// outline; at the end the guides go and the finished characters stay for a
// moment before the movie starts again.

#include "tools/movies/character_strokes.h"

#include <QByteArray>
#include <vector>

namespace movies {

// Colours and timing every movie shares; tests draw frames and look for them.
constexpr int movie_frame_rate = 12;
constexpr int frames_per_stroke = 5; // brush frames; one more shows the filled stroke
constexpr int hold_frames = 12;
inline const QColor guide_color{0xdd, 0xdd, 0xdd};
inline const QColor brush_color{0xc0, 0x30, 0x30};
inline const QColor ink_color{0x20, 0x20, 0x20};

QByteArray stroke_movie(const std::vector<std::vector<Stroke>>& characters, bool compressed);

// The frames of the movie of `strokes` strokes in all.
int stroke_movie_frames(int strokes);

} // namespace movies

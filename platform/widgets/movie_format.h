#pragma once

// The movies the animation players show: the part of the Shockwave Flash
// file format that the project's movie generator writes, read whole into
// shapes and one display list per frame. Nothing in a movie runs: tags
// outside that part (scripts among them) are skipped by their length.

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <map>
#include <optional>
#include <vector>

namespace platform {

struct MovieFill {
    QPainterPath path;
    QColor color;
};

struct MovieLine {
    QPainterPath path;
    QColor color;
    double width = 0; // in twips
};

// A shape in twips (1/20 pixel): fills first, then lines, each in order.
struct MovieShape {
    std::vector<MovieFill> fills;
    std::vector<MovieLine> lines;
};

struct MoviePlacement {
    int character = 0;
    QTransform matrix; // shape twips to stage twips
};

// What a frame shows, by depth, drawn from the lowest depth up.
using MovieDisplayList = std::map<int, MoviePlacement>;

struct Movie {
    QRectF stage;          // in twips
    double frame_rate = 0; // frames a second
    int frame_count = 0;   // as the header says
    std::optional<QColor> background;
    std::map<int, MovieShape> shapes;
    std::vector<MovieDisplayList> frames; // one per frame shown, at most frame_count

    // The display list of `frame` (0-based); frames the file never showed
    // keep what the last one showed.
    const MovieDisplayList& display_list(int frame) const;
};

// The movie of a file's bytes, or nothing when the file is not such a movie,
// is cut short or claims more than it holds.
std::optional<Movie> parse_movie(const QByteArray& bytes);

} // namespace platform

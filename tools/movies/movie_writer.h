#pragma once

// Writes movies in the part of the Shockwave Flash format that the players
// read (platform/widgets/movie_format.h): shapes of straight and curved edges with
// one solid fill or one line style, placing, moving and removing them by
// depth, and frames. Coordinates are twips (1/20 pixel).

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QSize>
#include <QTransform>
#include <optional>
#include <vector>

namespace movies {

struct Edge {
    std::optional<QPoint> control; // a curve's control point; a straight edge has none
    QPoint to;
};

struct Contour {
    QPoint start;
    std::vector<Edge> edges;
};

struct LineStyle {
    int width = 0; // twips
    QColor color;
};

// A filled shape fills each of its contours by itself, so overlapping
// contours stay filled; it holds at most 254 contours.
struct ShapeDrawing {
    std::optional<QColor> fill;
    std::optional<LineStyle> line;
    std::vector<Contour> contours;
};

class MovieWriter {
  public:
    // A stage of `size` pixels, played at `frame_rate` frames a second.
    MovieWriter(QSize size, int frame_rate);

    void background(const QColor& color);
    // Defines a shape and returns its character id.
    int define_shape(const ShapeDrawing& shape);
    void place(int depth, int character, const QTransform& matrix = {});
    // Puts another character at a depth that holds one, keeping its matrix.
    void replace(int depth, int character);
    void move(int depth, const QTransform& matrix);
    void remove(int depth);
    void show_frame();
    // Any tag, for content the players skip.
    void tag(int code, const QByteArray& body);

    // The movie file, zlib-compressed ("CWS") or not ("FWS").
    QByteArray finish(bool compressed) const;

  private:
    QSize size_;
    int frame_rate_;
    int frames_ = 0;
    int next_character_ = 1;
    QByteArray tags_;
};

} // namespace movies

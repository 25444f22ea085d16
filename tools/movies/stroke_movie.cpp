/*
 * Turns strokes into MovieWriter calls. The guides, one shape for each character, make up the
 * first frame; then each stroke gets a depth of its own, where growing brush lines replace one
 * another and give way to the filled outline, while a single brush tip travels above them. Medians
 * and outlines stay in their character's own coordinates, and cell() shifts them to its place in
 * the row. stroke_movie_frames computes the length by arithmetic and must be kept in step with the
 * show_frame calls of stroke_movie.
 */
#include "tools/movies/stroke_movie.h"

#include <QLineF>
#include <cmath>
#include <numbers>

namespace movies {
namespace {

constexpr int cell_twips = character_size * 20;
constexpr int brush_width = cell_twips / 20;
constexpr int brush_tip_radius = brush_width * 3 / 4;
// Depths: the guides at the bottom, then the strokes in order, the brush tip on top.
constexpr int guide_depth = 1;
// Guides count up from depth 1, one for each character, so 99 characters fit below the strokes.
constexpr int stroke_depth = 100;
constexpr int tip_depth = 60000;

// The median from its start to `fraction` of its length.
std::vector<QPoint> median_part(const std::vector<QPoint>& median, double fraction) {
    // The first pass measures the whole median, the second spends the wanted share piece by piece.
    // With pieces of 30 and 10 and a fraction of 0.5, 20 is left, so the part ends 20 along the
    // first piece. The median needs at least one point.
    double length = 0;
    for (std::size_t i = 1; i < median.size(); ++i)
        length += QLineF(median[i - 1], median[i]).length();
    double left = length * fraction;
    std::vector<QPoint> part{median.front()};
    for (std::size_t i = 1; i < median.size(); ++i) {
        const QLineF piece(median[i - 1], median[i]);
        if (piece.length() >= left) {
            // Repeated points make a piece of length 0, which cannot be divided by.
            if (piece.length() > 0)
                part.push_back(piece.pointAt(left / piece.length()).toPoint());
            break;
        }
        part.push_back(median[i]);
        left -= piece.length();
    }
    return part;
}

ShapeDrawing brush_line(const std::vector<QPoint>& points) {
    Contour line{points.front(), {}};
    for (std::size_t i = 1; i < points.size(); ++i)
        line.edges.push_back({std::nullopt, points[i]});
    if (line.edges.empty()) // a dot
        line.edges.push_back({std::nullopt, points.front() + QPoint(1, 0)});
    return {std::nullopt, LineStyle{brush_width, brush_color}, {line}};
}

// A circle of eight quadratic curves, centred on the origin.
ShapeDrawing brush_tip() {
    Contour circle;
    // The control point lies where the tangents at both ends of a curve meet, 22.5 degrees from
    // each, at about 1.08 times the radius.
    const double reach = brush_tip_radius / std::cos(std::numbers::pi / 8);
    const auto at = [](double radius, double angle) {
        return QPoint(static_cast<int>(std::lround(radius * std::cos(angle))),
                      static_cast<int>(std::lround(radius * std::sin(angle))));
    };
    circle.start = at(brush_tip_radius, 0);
    for (int i = 1; i <= 8; ++i) {
        const double angle = i * std::numbers::pi / 4;
        circle.edges.push_back(
            {at(reach, angle - std::numbers::pi / 8), at(brush_tip_radius, angle)});
    }
    return {brush_color.darker(150), std::nullopt, {circle}};
}

QTransform cell(std::size_t index) {
    return QTransform::fromTranslate(static_cast<double>(index) * cell_twips, 0);
}

} // namespace

int stroke_movie_frames(int strokes) {
    // The leading 1 is the frame with the guides alone. Two strokes make 1 + 2 * 6 + 12 = 25.
    return 1 + strokes * (frames_per_stroke + 1) + hold_frames;
}

QByteArray stroke_movie(const std::vector<std::vector<Stroke>>& characters, bool compressed) {
    MovieWriter movie(QSize(character_size * static_cast<int>(characters.size()), character_size),
                      movie_frame_rate);
    movie.background(Qt::white);
    for (std::size_t c = 0; c < characters.size(); ++c) {
        ShapeDrawing guide{guide_color, std::nullopt, {}};
        for (const Stroke& stroke : characters[c])
            guide.contours.push_back(stroke.outline);
        movie.place(guide_depth + static_cast<int>(c), movie.define_shape(guide), cell(c));
    }
    movie.show_frame();

    const int tip = movie.define_shape(brush_tip());
    int depth = stroke_depth;
    for (std::size_t c = 0; c < characters.size(); ++c) {
        for (const Stroke& stroke : characters[c]) {
            for (int step = 1; step <= frames_per_stroke; ++step) {
                const std::vector<QPoint> part =
                    median_part(stroke.median, double(step) / frames_per_stroke);
                const int line = movie.define_shape(brush_line(part));
                // The matrix set by the first step stays in force for the later lines and the
                // filled outline at this depth.
                if (step == 1)
                    movie.place(depth, line, cell(c));
                else
                    movie.replace(depth, line);
                // Qt applies the left matrix first: along the median, then over to the character's
                // cell.
                const QTransform tip_at =
                    QTransform::fromTranslate(part.back().x(), part.back().y()) * cell(c);
                if (depth == stroke_depth && step == 1)
                    movie.place(tip_depth, tip, tip_at);
                else
                    movie.move(tip_depth, tip_at);
                movie.show_frame();
            }
            movie.replace(depth, movie.define_shape({ink_color, std::nullopt, {stroke.outline}}));
            movie.show_frame();
            ++depth;
        }
    }
    movie.remove(tip_depth);
    for (std::size_t c = 0; c < characters.size(); ++c)
        movie.remove(guide_depth + static_cast<int>(c));
    // The removals above show with the first of these frames, so they add none to the count.
    for (int i = 0; i < hold_frames; ++i)
        movie.show_frame();
    return movie.finish(compressed);
}

} // namespace movies

/*
 * Builds a movie as a byte string: each drawing call packs its fields into a fresh BitWriter and
 * hands them to tag(), which puts code and length in front and appends the result to tags_.
 * finish() sets stage size, frame rate and frame count before these tags and an end tag behind
 * them. The calls must therefore come in playing order: a shape is defined before it is placed,
 * and show_frame follows the changes its frame should show.
 */
#include "tools/movies/movie_writer.h"

#include "tools/movies/bit_writer.h"

#include <QRect>
#include <algorithm>

namespace movies {
namespace {

// Compressed files need at least version 6 of the format.
constexpr int version = 6;
constexpr int twips_per_pixel = 20;

enum TagCode {
    show_frame_tag = 1,
    define_shape_tag = 2,
    background_tag = 9,
    place_tag = 26,
    remove_tag = 28
};
enum PlaceFlags { moves = 0x01, has_character = 0x02, has_matrix = 0x04 };

// Writes red, green and blue only; an alpha value in the colour is dropped.
void color(BitWriter& out, const QColor& c) {
    out.byte(c.red());
    out.byte(c.green());
    out.byte(c.blue());
}

// Control points count as well: a quadratic curve stays inside the triangle of its three points,
// so the box is sure to hold it.
QRect bounds(const ShapeDrawing& shape) {
    QRect box;
    // Qt leaves a rectangle of size 0 out of a union, so each point joins as 1 by 1.
    const auto add = [&box](QPoint point) { box |= QRect(point, QSize(1, 1)); };
    for (const Contour& contour : shape.contours) {
        add(contour.start);
        for (const Edge& edge : contour.edges) {
            if (edge.control)
                add(*edge.control);
            add(edge.to);
        }
    }
    // A line reaches half its width to either side of its path, rounded up: a width of 25 gives
    // 13.
    const int margin = shape.line ? (shape.line->width + 1) / 2 : 0;
    return box.adjusted(-margin, -margin, margin, margin);
}

void edge_record(BitWriter& out, QPoint from, const Edge& edge) {
    out.bits(1, 1); // an edge
    if (edge.control) {
        const QPoint control = *edge.control - from;
        // The end point counts from the control point, not from the pen.
        const QPoint anchor = edge.to - *edge.control;
        // All four values share one width. It is stored less 2 in 4 bits, so it can run from 2 to
        // 17.
        const int width = std::max({2, signed_width(control.x()), signed_width(control.y()),
                                    signed_width(anchor.x()), signed_width(anchor.y())});
        out.bits(0, 1);
        out.bits(static_cast<quint32>(width - 2), 4);
        for (const int value : {control.x(), control.y(), anchor.x(), anchor.y()})
            out.signed_bits(value, width);
        return;
    }
    const QPoint delta = edge.to - from;
    const int width = std::max({2, signed_width(delta.x()), signed_width(delta.y())});
    out.bits(1, 1);
    out.bits(static_cast<quint32>(width - 2), 4);
    out.bits(1, 1); // both deltas
    out.signed_bits(delta.x(), width);
    out.signed_bits(delta.y(), width);
}

} // namespace

MovieWriter::MovieWriter(QSize size, int frame_rate) : size_(size), frame_rate_(frame_rate) {}

void MovieWriter::tag(int code, const QByteArray& body) {
    BitWriter out;
    // A short length shares the 16-bit word with the code: a frame tag without a body is (1 << 6)
    // | 0 = 0x40. The value 63 announces a 32-bit length, so a body of exactly 63 bytes needs the
    // long form.
    if (body.size() < 0x3f) {
        out.u16((code << 6) | static_cast<int>(body.size()));
    } else {
        out.u16((code << 6) | 0x3f);
        out.u32(static_cast<quint32>(body.size()));
    }
    tags_ += out.bytes() + body;
}

void MovieWriter::background(const QColor& c) {
    BitWriter out;
    color(out, c);
    tag(background_tag, out.bytes());
}

int MovieWriter::define_shape(const ShapeDrawing& shape) {
    const int character = next_character_++;
    BitWriter out;
    out.u16(character);
    out.rect(bounds(shape));
    // One fill style per contour, all of the shape's colour: each contour is
    // filled by itself, so where contours overlap they stay filled instead of
    // cancelling out as one path filled odd-even would.
    const int fills = shape.fill ? static_cast<int>(shape.contours.size()) : 0;
    out.byte(fills);
    for (int i = 0; i < fills; ++i) {
        out.byte(0x00); // solid
        color(out, *shape.fill);
    }
    out.byte(shape.line ? 1 : 0);
    if (shape.line) {
        out.u16(shape.line->width);
        color(out, shape.line->color);
    }
    // Style numbers start at 1, with 0 for none, so the fields must be wide enough for the number
    // of fills itself: three contours take 2 bits.
    const int fill_bits = unsigned_width(static_cast<quint32>(fills));
    const int line_bits = shape.line ? 1 : 0;
    out.bits(static_cast<quint32>(fill_bits), 4);
    out.bits(static_cast<quint32>(line_bits), 4);
    for (std::size_t i = 0; i < shape.contours.size(); ++i) {
        const Contour& contour = shape.contours[i];
        out.bits(0, 2); // a style change, no new styles
        // The flags run from line style through the two fills to the move; their values follow in
        // the opposite order, the move first and the line style last.
        out.bits(shape.line ? 1 : 0, 1);
        out.bits(shape.fill ? 1 : 0, 1);
        out.bits(0, 1);
        out.bits(1, 1); // move to
        out.signed_fields({contour.start.x(), contour.start.y()}, 5);
        if (shape.fill)
            out.bits(static_cast<quint32>(i + 1), fill_bits);
        if (shape.line)
            out.bits(1, line_bits);
        // Edge records hold deltas only, so the pen is tracked here. No closing edge is added: a
        // filled contour has to end at its own start.
        QPoint at = contour.start;
        for (const Edge& edge : contour.edges) {
            edge_record(out, at, edge);
            at = edge.to;
        }
    }
    out.bits(0, 6); // end of shape
    out.align();
    tag(define_shape_tag, out.bytes());
    return character;
}

void MovieWriter::place(int depth, int character, const QTransform& matrix) {
    BitWriter out;
    // Without the moves flag this is a new object, so the depth must be free.
    out.byte(has_character | has_matrix);
    out.u16(depth);
    out.u16(character);
    out.matrix(matrix);
    tag(place_tag, out.bytes());
}

void MovieWriter::replace(int depth, int character) {
    BitWriter out;
    out.byte(moves | has_character);
    out.u16(depth);
    out.u16(character);
    tag(place_tag, out.bytes());
}

void MovieWriter::move(int depth, const QTransform& matrix) {
    BitWriter out;
    out.byte(moves | has_matrix);
    out.u16(depth);
    out.matrix(matrix);
    tag(place_tag, out.bytes());
}

void MovieWriter::remove(int depth) {
    BitWriter out;
    out.u16(depth);
    tag(remove_tag, out.bytes());
}

void MovieWriter::show_frame() {
    tag(show_frame_tag, {});
    ++frames_;
}

QByteArray MovieWriter::finish(bool compressed) const {
    BitWriter body;
    body.rect(QRect(0, 0, size_.width() * twips_per_pixel, size_.height() * twips_per_pixel));
    // The rate is 8.8 fixed point: 12 frames a second become 0x0C00.
    body.u16(frame_rate_ << 8);
    body.u16(frames_);
    QByteArray rest = body.bytes() + tags_;
    rest += QByteArray(2, '\0'); // the end tag

    BitWriter header;
    header.byte(compressed ? 'C' : 'F');
    header.byte('W');
    header.byte('S');
    header.byte(version);
    // The length is that of the unpacked file, these 8 header bytes included, even when the rest
    // is compressed.
    header.u32(static_cast<quint32>(8 + rest.size()));
    // qCompress puts the length before a plain zlib stream.
    return header.bytes() + (compressed ? qCompress(rest, 9).mid(4) : rest);
}

} // namespace movies

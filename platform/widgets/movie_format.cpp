/*
 * Reads a movie's bytes into shapes and display lists, all in one pass. The header gives the
 * length, the body is inflated if it is compressed, and the tags are then walked in file order:
 * definitions fill the shape table, while placements and removals edit one running display list
 * that is copied at every shown frame. Errors travel as two exceptions: a read past an end
 * abandons the whole movie, while content that is not drawn costs only the shape that holds it.
 * Neither leaves the parser, whose caller sees an empty optional on failure.
 */
#include "platform/widgets/movie_format.h"

#include <zlib.h>

#include <cstdint>

namespace platform {
namespace {

// A movie bigger than this, once inflated, is refused rather than unpacked:
// the ones the players show are a few kilobytes.
constexpr quint32 largest_movie = 64u << 20;
constexpr int header_size = 8;

enum TagCode {
    end_tag = 0,
    show_frame = 1,
    define_shape = 2,
    set_background = 9,
    place_object2 = 26,
    remove_object2 = 28
};

// A read past the end of the file or of a tag.
struct Malformed {};
// Content the players do not draw; the tag holding it is skipped.
struct Unsupported {};

// Little-endian bytes and the format's bit fields, most significant bit
// first; every read is checked against the end it was given.
class Reader {
  public:
    Reader(const char* data, qsizetype size) : data_(data), size_(size) {}

    qsizetype remaining() const { return size_ - position_; }
    // position_ already stands past the byte being split into bits, so dropping the unread bits is
    // enough to reach the next whole byte.
    void align() { bit_ = 0; }

    quint32 byte() {
        align();
        if (position_ >= size_)
            throw Malformed{};
        return static_cast<quint8>(data_[position_++]);
    }
    quint32 u16() {
        // Read in a statement of its own, because C++ does not fix which operand of | is evaluated
        // first.
        const quint32 low = byte();
        return low | (byte() << 8);
    }
    quint32 u32() {
        const quint32 low = u16();
        return low | (u16() << 16);
    }
    QColor rgb() {
        // The order of evaluation of call arguments is not fixed either, so only the last channel
        // is read inside the call.
        const int red = static_cast<int>(byte());
        const int green = static_cast<int>(byte());
        return QColor(red, green, static_cast<int>(byte()));
    }
    Reader take(qsizetype length) {
        align();
        if (length > remaining())
            throw Malformed{};
        Reader part(data_ + position_, length);
        position_ += length;
        return part;
    }

    // Bits left over stay in current_ for the next call: with the byte 0x78 (01111000), bits(5)
    // gives 15 and the next bits(3) gives 0. A count of 0 reads nothing and gives 0.
    quint32 bits(int count) {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (bit_ == 0) {
                if (position_ >= size_)
                    throw Malformed{};
                current_ = static_cast<quint8>(data_[position_++]);
                bit_ = 8;
            }
            --bit_;
            value = (value << 1) | ((current_ >> bit_) & 1u);
        }
        return value;
    }
    qint32 signed_bits(int count) {
        // A width of 0 is valid and means the value 0; the shift below would be undefined for it.
        if (count == 0)
            return 0;
        const quint32 value = bits(count);
        // Flipping the sign bit and subtracting it extends the sign: for five bits 11110, 30 ^ 16
        // = 14 and 14 - 16 = -2.
        const quint32 sign = 1u << (count - 1);
        return static_cast<qint32>(static_cast<qint64>(value ^ sign) - static_cast<qint64>(sign));
    }
    bool flag() { return bits(1) != 0; }

  private:
    const char* data_;
    qsizetype size_;
    qsizetype position_ = 0;
    quint32 current_ = 0;
    int bit_ = 0;
};

// One five-bit width serves all four numbers, which come as both x values and then both y values,
// not as corner points.
QRectF read_rect(Reader& in) {
    const int bits = static_cast<int>(in.bits(5));
    const double x_min = in.signed_bits(bits);
    const double x_max = in.signed_bits(bits);
    const double y_min = in.signed_bits(bits);
    const double y_max = in.signed_bits(bits);
    in.align();
    return QRectF(QPointF(x_min, y_min), QPointF(x_max, y_max));
}

QTransform read_matrix(Reader& in) {
    double scale_x = 1, scale_y = 1, skew0 = 0, skew1 = 0;
    // Scale and skew are 16.16 fixed point, so a raw 32768 means 0.5. Each pair is present only if
    // its flag is set and otherwise keeps the identity's values; the translation has no flag and
    // is in whole twips.
    constexpr double fixed_one = 65536.0;
    if (in.flag()) {
        const int bits = static_cast<int>(in.bits(5));
        scale_x = in.signed_bits(bits) / fixed_one;
        scale_y = in.signed_bits(bits) / fixed_one;
    }
    if (in.flag()) {
        const int bits = static_cast<int>(in.bits(5));
        skew0 = in.signed_bits(bits) / fixed_one;
        skew1 = in.signed_bits(bits) / fixed_one;
    }
    const int bits = static_cast<int>(in.bits(5));
    const double translate_x = in.signed_bits(bits);
    const double translate_y = in.signed_bits(bits);
    in.align();
    return QTransform(scale_x, skew0, skew1, scale_y, translate_x, translate_y);
}

// The paths of one style array, filled in as edges arrive and handed to the
// shape when the array is replaced or the shape ends.
struct StyleArrays {
    std::vector<MovieFill> fills;
    std::vector<MovieLine> lines;

    void read(Reader& in) {
        const quint32 fill_count = in.byte();
        for (quint32 i = 0; i < fill_count; ++i) {
            // Other fill types are not followed by a plain colour, so going on would read their
            // data as one.
            if (in.byte() != 0x00) // gradients and bitmaps
                throw Unsupported{};
            fills.push_back({QPainterPath(), in.rgb()});
        }
        const quint32 line_count = in.byte();
        for (quint32 i = 0; i < line_count; ++i) {
            const double width = in.u16();
            lines.push_back({QPainterPath(), in.rgb(), width});
        }
    }
    // Styles that no edge used are dropped, the rest keep their order. Clearing both arrays makes
    // the next read() start numbering from 1 again.
    void hand_to(MovieShape& shape) {
        for (MovieFill& fill : fills)
            if (!fill.path.isEmpty())
                shape.fills.push_back(std::move(fill));
        for (MovieLine& line : lines)
            if (!line.path.isEmpty())
                shape.lines.push_back(std::move(line));
        fills.clear();
        lines.clear();
    }
};

// Adds an edge to `path`, starting a new contour unless the path already
// stands at the edge's start.
void add_edge(QPainterPath& path, QPointF from, const std::optional<QPointF>& control, QPointF to) {
    // Coordinates are whole twips, so an edge that continues the contour starts exactly where the
    // last one ended.
    if (path.isEmpty() || path.currentPosition() != from)
        path.moveTo(from);
    if (control)
        path.quadTo(*control, to);
    else
        path.lineTo(to);
}

MovieShape read_shape(Reader& in) {
    in.u16(); // the character id, read by the caller
    read_rect(in);
    MovieShape shape;
    StyleArrays styles;
    styles.read(in);
    int fill_bits = static_cast<int>(in.bits(4));
    int line_bits = static_cast<int>(in.bits(4));
    quint32 fill0 = 0, fill1 = 0, line = 0;
    // The pen position in twips. Edges add up to 17-bit steps to it, and 64 bits keep a very long
    // run of them from overflowing.
    qint64 x = 0, y = 0;
    for (;;) {
        // Each record starts with one bit: 1 is an edge, 0 a change of state whose five flags say
        // which fields follow. Five zero flags end the shape. The fields must be read in the order
        // of the tests below.
        if (!in.flag()) {
            const quint32 state = in.bits(5);
            if (state == 0)
                break;
            if (state & 1u) {
                const int bits = static_cast<int>(in.bits(5));
                // A move is measured from the shape's origin and replaces the position, unlike the
                // edges, which add to it.
                x = in.signed_bits(bits);
                y = in.signed_bits(bits);
            }
            if (state & 2u)
                fill0 = in.bits(fill_bits);
            if (state & 4u)
                fill1 = in.bits(fill_bits);
            if (state & 8u)
                line = in.bits(line_bits);
            // The style indexes, those read just above included, count in the new arrays from here
            // on. The new bit widths apply from the next record, so they must be read after the
            // indexes.
            if (state & 16u) {
                styles.hand_to(shape);
                styles.read(in);
                fill_bits = static_cast<int>(in.bits(4));
                line_bits = static_cast<int>(in.bits(4));
            }
            continue;
        }
        const QPointF from(x, y);
        std::optional<QPointF> control;
        const bool straight = in.flag();
        // The width is stored less 2: 0 means two bits and 15 means seventeen.
        const int bits = static_cast<int>(in.bits(4)) + 2;
        if (straight) {
            const bool general = in.flag();
            // The second flag exists only when the line is not general; the short circuit keeps
            // its bit from being read otherwise.
            const bool vertical = !general && in.flag();
            if (general || !vertical)
                x += in.signed_bits(bits);
            if (general || vertical)
                y += in.signed_bits(bits);
        } else {
            // The control point is relative to the edge's start and the end point to the control
            // point: from (0, 0), steps (10, 0) and (0, 10) give control (10, 0) and end (10, 10).
            x += in.signed_bits(bits);
            y += in.signed_bits(bits);
            control = QPointF(x, y);
            x += in.signed_bits(bits);
            y += in.signed_bits(bits);
        }
        const QPointF to(x, y);
        // An edge can border a fill on either side and belongs to both outlines. Style numbers
        // count from 1; 0 means none, and numbers beyond the array are ignored.
        for (const quint32 fill : {fill0, fill1})
            if (fill > 0 && fill <= styles.fills.size())
                add_edge(styles.fills[fill - 1].path, from, control, to);
        if (line > 0 && line <= styles.lines.size())
            add_edge(styles.lines[line - 1].path, from, control, to);
    }
    styles.hand_to(shape);
    return shape;
}

void read_place(Reader& in, MovieDisplayList& list) {
    const quint32 flags = in.byte();
    const bool move = flags & 0x01u;
    const bool has_character = flags & 0x02u;
    const bool has_matrix = flags & 0x04u;
    const int depth = static_cast<int>(in.u16());
    MoviePlacement placement;
    const auto placed = list.find(depth);
    if (move) {
        if (placed == list.end())
            return; // nothing at that depth to change
        // A change starts from the old placement, so a missing character or matrix keeps its
        // value. Without the move flag a new placement takes over the depth, with the identity as
        // its matrix by default.
        placement = placed->second;
    }
    if (has_character)
        placement.character = static_cast<int>(in.u16());
    if (has_matrix)
        placement.matrix = read_matrix(in);
    // Colour transforms, names, clip depths and clip actions follow; the
    // players use none of them, and clip actions are scripts.
    list[depth] = placement;
}

void read_tags(Reader& in, Movie& movie) {
    MovieDisplayList list;
    // Only an end tag leaves the loop normally; running out of bytes first throws, so a movie
    // without one is refused.
    for (;;) {
        const quint32 code_and_length = in.u16();
        // The upper ten bits are the code and the lower six the length: 0x0040 is code 1 with no
        // body. A length of 0x3f says that the real one follows in 32 bits.
        const quint32 code = code_and_length >> 6;
        qsizetype length = code_and_length & 0x3fu;
        if (length == 0x3f)
            length = in.u32();
        // Taking the body moves `in` to the next tag however much of this one gets read, and stops
        // a handler from reading into its neighbour.
        Reader tag = in.take(length);
        switch (code) {
        case end_tag:
            return;
        case show_frame:
            // The header's count, at most 65535, bounds the copies kept; frames shown beyond it
            // are dropped.
            if (movie.frames.size() < static_cast<std::size_t>(movie.frame_count))
                movie.frames.push_back(list);
            break;
        case define_shape: {
            // A copy of the reader, so that `tag` still stands at the id when read_shape() skips
            // it.
            Reader id = tag;
            const int character = static_cast<int>(id.u16());
            try {
                // The right side is evaluated first, so an unsupported shape makes no entry and
                // painting passes over its placements.
                movie.shapes[character] = read_shape(tag);
            } catch (const Unsupported&) {
            }
            break;
        }
        case set_background:
            movie.background = tag.rgb();
            break;
        case place_object2:
            read_place(tag, list);
            break;
        case remove_object2:
            list.erase(static_cast<int>(tag.u16()));
            break;
        default:
            break;
        }
    }
}

// The body of a compressed movie, which must inflate to exactly `size` bytes.
std::optional<QByteArray> inflated(const QByteArray& packed, quint32 size) {
    // The size comes from the file; parse_movie() has already held it below largest_movie.
    QByteArray body(static_cast<qsizetype>(size), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(body.data());
    stream.avail_out = static_cast<uInt>(body.size());
    // One call has to finish the stream. A body longer than claimed does not reach Z_STREAM_END,
    // and a shorter one leaves avail_out above 0.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return body;
}

} // namespace

const MovieDisplayList& Movie::display_list(int frame) const {
    static const MovieDisplayList& nothing = *new MovieDisplayList; // never destroyed
    if (frames.empty() || frame < 0)
        return nothing;
    return frames[std::min<std::size_t>(static_cast<std::size_t>(frame), frames.size() - 1)];
}

std::optional<Movie> parse_movie(const QByteArray& bytes) {
    if (bytes.size() < header_size)
        return std::nullopt;
    const QByteArray signature = bytes.left(3);
    if (signature != "FWS" && signature != "CWS")
        return std::nullopt;
    Reader header(bytes.constData() + 4, 4);
    const quint32 length = header.u32();
    // The length counts the header too, so the lower bound keeps the unsigned subtractions below
    // from wrapping.
    if (length < header_size || length > largest_movie)
        return std::nullopt;
    QByteArray body;
    if (signature == "CWS") {
        const std::optional<QByteArray> unpacked =
            inflated(bytes.mid(header_size), length - header_size);
        if (!unpacked)
            return std::nullopt;
        body = *unpacked;
    } else {
        // Bytes after the claimed length are allowed and left out.
        if (length > static_cast<quint32>(bytes.size()))
            return std::nullopt;
        body = bytes.mid(header_size, length - header_size);
    }
    try {
        Reader in(body.constData(), body.size());
        Movie movie;
        movie.stage = read_rect(in);
        // The rate is 8.8 fixed point: 3072 / 256 = 12 frames a second.
        movie.frame_rate = in.u16() / 256.0;
        movie.frame_count = static_cast<int>(in.u16());
        read_tags(in, movie);
        return movie;
    } catch (const Malformed&) {
        return std::nullopt;
    }
}

} // namespace platform

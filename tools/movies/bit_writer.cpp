/*
 * Packs numbers into a byte array at two levels: whole bytes, low byte first, and bit fields,
 * highest bit first. Bit fields collect in a partial byte that reaches the array only when full,
 * so a run of them must end with align() before bytes() is read. Whole-byte writes align by
 * themselves.
 */
#include "tools/movies/bit_writer.h"

#include <algorithm>
#include <cmath>

namespace movies {

// Counts the sign bit: 0 and -1 need 1 bit, 3 needs 3 and -5 needs 4.
int signed_width(qint32 value) {
    int bits = 1;
    while (value < -(1 << (bits - 1)) || value >= (1 << (bits - 1)))
        ++bits;
    return bits;
}

int unsigned_width(quint32 value) {
    int bits = 0;
    // The limit is tested first because shifting a 32-bit value by 32 is undefined.
    while (bits < 32 && (value >> bits) != 0)
        ++bits;
    return bits;
}

void BitWriter::byte(int value) {
    align();
    bytes_.append(static_cast<char>(value & 0xff));
}

void BitWriter::u16(int value) {
    byte(value);
    byte(value >> 8);
}

void BitWriter::u32(quint32 value) {
    u16(static_cast<int>(value & 0xffff));
    u16(static_cast<int>(value >> 16));
}

void BitWriter::bits(quint32 value, int count) {
    while (count > 0) {
        // Takes the highest bits left that still fit. With 6 bits used, writing 5 in 3 bits puts
        // 10 in this byte and 1 in the next.
        const int take = std::min(count, 8 - used_);
        const quint32 part = (value >> (count - take)) & ((1u << take) - 1);
        current_ = static_cast<quint8>((current_ << take) | part);
        used_ += take;
        count -= take;
        if (used_ == 8) {
            bytes_.append(static_cast<char>(current_));
            current_ = 0;
            used_ = 0;
        }
    }
}

void BitWriter::signed_bits(qint32 value, int count) {
    bits(static_cast<quint32>(value), count);
}

void BitWriter::align() {
    if (used_ > 0)
        bits(0, 8 - used_);
}

// For 3 and -5 the shared width is 4, written first, then 0011 and 1011.
void BitWriter::signed_fields(std::initializer_list<qint32> values, int count_bits) {
    int width = 1;
    for (const qint32 value : values)
        width = std::max(width, signed_width(value));
    bits(static_cast<quint32>(width), count_bits);
    for (const qint32 value : values)
        signed_bits(value, width);
}

void BitWriter::rect(const QRect& twips) {
    // Uses left + width because QRect::right() is one less.
    signed_fields(
        {twips.left(), twips.left() + twips.width(), twips.top(), twips.top() + twips.height()}, 5);
    align();
}

void BitWriter::matrix(const QTransform& matrix) {
    // 16.16 fixed point: 1.5 becomes 98304.
    const auto fixed = [](double value) {
        return static_cast<qint32>(std::lround(value * 65536.0));
    };
    const bool scaled = matrix.m11() != 1.0 || matrix.m22() != 1.0;
    bits(scaled ? 1 : 0, 1);
    if (scaled)
        signed_fields({fixed(matrix.m11()), fixed(matrix.m22())}, 5);
    const bool rotated = matrix.m12() != 0.0 || matrix.m21() != 0.0;
    bits(rotated ? 1 : 0, 1);
    if (rotated)
        signed_fields({fixed(matrix.m12()), fixed(matrix.m21())}, 5);
    // The move has no flag and is written even when zero, so an identity matrix takes 9 bits,
    // padded to 2 bytes.
    signed_fields({static_cast<qint32>(std::lround(matrix.dx())),
                   static_cast<qint32>(std::lround(matrix.dy()))},
                  5);
    align();
}

} // namespace movies

/*
 * Turns an image into a one-frame GIF held fully in memory, then writes it in one go. Pixels first
 * become palette indexes, with index 0 kept for transparency, and the indexes then go out as LZW
 * codes that compress nothing. An image with too many colours fails before the path is opened, so
 * a file already there stays as it was.
 */
#include "tools/skin/gif_writer.h"

#include <QFile>
#include <QHash>
#include <QVector>

namespace {

// Low byte first: 300 becomes 0x2C 0x01. Only the low 16 bits are kept.
void put_word(QByteArray& out, int value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// LZW codes of 9 bits that are all literals: a clear code comes before the
// decoder's table would need a tenth bit, so no string is ever reused.
QByteArray literal_lzw(const QVector<uchar>& indexes) {
    constexpr int clear = 256;
    constexpr int end = 257;
    // The first code after a clear adds no table entry, and each later one adds one from 258 up.
    // 250 literals reach entry 506, below the 511 where codes would widen.
    constexpr int literals_per_clear = 250;
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    const auto emit_code = [&](int code) {
        // Codes are packed from the low bit up: clear (256) gives byte 0x00 and leaves one bit,
        // then index 5 makes 0x0B and leaves two.
        buffer |= quint32(code) << bits;
        bits += 9;
        while (bits >= 8) {
            bytes.append(char(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < indexes.size(); ++i) {
        if (i % literals_per_clear == 0)
            emit_code(clear);
        emit_code(indexes[i]);
    }
    emit_code(end);
    if (bits > 0)
        bytes.append(char(buffer & 0xFF));
    return bytes;
}

} // namespace

bool write_gif(const QImage& source, const QString& path) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QVector<QRgb> palette{qRgb(255, 255, 255)}; // index 0: transparent
    QHash<QRgb, uchar> index_of;
    QVector<uchar> indexes;
    indexes.reserve(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 128) {
                indexes.append(0);
                continue;
            }
            // Five bits a channel keeps the palette within 255 colours for
            // the small icons this serves.
            const QRgb colour = qRgb(qRed(pixel) & 0xF8, qGreen(pixel) & 0xF8, qBlue(pixel) & 0xF8);
            auto found = index_of.find(colour);
            if (found == index_of.end()) {
                // Index 0 is taken, so a 256th colour would need an index too large for uchar.
                if (palette.size() == 256)
                    return false;
                found = index_of.insert(colour, uchar(palette.size()));
                palette.append(colour);
            }
            indexes.append(found.value());
        }
    }
    // The header announces 256 entries; without the padding a decoder would read frame bytes as
    // colours.
    palette.resize(256);

    QByteArray out("GIF89a");
    put_word(out, image.width());
    put_word(out, image.height());
    out.append(char(0xF7)); // global table of 256 colours
    out.append(char(0));
    out.append(char(0));
    for (const QRgb colour : palette) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    out.append("\x21\xF9\x04\x01\x00\x00\x00\x00", 8); // transparent index 0
    out.append(char(0x2C));
    put_word(out, 0);
    put_word(out, 0);
    put_word(out, image.width());
    put_word(out, image.height());
    out.append(char(0));
    out.append(char(8)); // minimum code size
    const QByteArray data = literal_lzw(indexes);
    // A block's length goes in one byte, hence 255; a zero length ends the series.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

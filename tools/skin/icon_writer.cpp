/*
 * Packs several images into one icon file: a fixed header, one entry per image, then the PNG data
 * in the same order. Entries and data grow side by side in one pass, and the file is opened only
 * once every image has passed, so a refused one leaves the path untouched.
 */
#include "tools/skin/icon_writer.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace {

// The field width comes from the type the caller names, so a plain 0 needs quint16 to take two
// bytes.
template <typename Number> void append(QByteArray& bytes, Number number) {
    char le[sizeof(Number)];
    qToLittleEndian(number, le);
    bytes.append(le, sizeof le);
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

} // namespace

bool write_icon_group(const std::vector<QImage>& images, const QString& path) {
    constexpr int directory_size = 6;
    constexpr int entry_size = 16;
    QByteArray head;
    append<quint16>(head, 0);
    append<quint16>(head, 1); // an icon, not a cursor
    append<quint16>(head, static_cast<quint16>(images.size()));
    QByteArray payload;
    // Two images put the first one's data at 6 + 32 = 38; if it has 1000 bytes, the second starts
    // at 1038.
    quint32 offset = directory_size + entry_size * static_cast<quint32>(images.size());
    for (const QImage& image : images) {
        const QByteArray data = png(image);
        if (data.isEmpty() || image.width() > 256 || image.height() > 256)
            return false;
        // A side of 256 is written as 0.
        head.append(char(image.width() & 0xFF));
        head.append(char(image.height() & 0xFF));
        head.append(char(0)); // no palette
        head.append(char(0));
        append<quint16>(head, 1);  // planes
        append<quint16>(head, 32); // bits per pixel
        append<quint32>(head, static_cast<quint32>(data.size()));
        append<quint32>(head, offset);
        offset += static_cast<quint32>(data.size());
        payload += data;
    }
    QFile file(path);
    const QByteArray bytes = head + payload;
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

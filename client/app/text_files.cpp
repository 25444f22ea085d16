/*
 * Reads whole text files into strings and writes strings back as UTF-8 bytes. Both readers share
 * one piecewise byte reader and differ in the decoder they apply to its result, while the text
 * writer goes through the byte writer, so success is judged in one place.
 */
#include "client/app/text_files.h"

#include "platform/core/files.h"
#include "platform/core/text_encoding.h"
#include "platform/core/xml_document.h"
#include "platform/widgets/pointer.h"

namespace {

// The file's bytes, read in the runtime's pieces: the size is taken before
// opening, and exactly that many pieces are read.
QByteArray read_in_pieces(const QString& filename) {
    QByteArray accumulator;
    set_pointer_shape(PointerShape::HourGlass);
    const qint64 size = file_length(filename);
    const int number = file_open(filename);
    qint64 reads = 1;
    // Rounds up, so a file one byte longer than a piece takes 2 reads; a size of one piece or
    // less, 0 included, keeps the single read.
    if (size > file_read_piece)
        reads = size / file_read_piece + (size % file_read_piece ? 1 : 0);
    for (qint64 i = 0; i < reads; ++i) {
        QByteArray piece;
        if (file_read(number, piece) > 0)
            accumulator += piece;
    }
    file_close(number);
    return accumulator;
}

} // namespace

QString filereadtxt(const QString& filename) {
    // Decoding waits for the joined bytes, because a piece can end inside a character.
    return decode_text(read_in_pieces(filename));
}

QString filereadtxt2utf8(const QString& filename) {
    return decode_utf8(read_in_pieces(filename));
}

int filewritebytes(const QString& filename, const QByteArray& bytes) {
    const int number = file_open_we(filename, WriteMode::Replace);
    if (number < 1)
        return 0;
    // The close runs even after a short write, and both must succeed for a result of 1.
    const bool written = file_write(number, bytes) == bytes.size();
    const bool closed = file_close(number) == 1;
    return written && closed ? 1 : 0;
}

int filewritetxt(const QString& filename, const QString& txt) {
    return filewritebytes(filename, txt.toUtf8());
}

bool of_isxmlfileempty(const QString& m_xmlfile) {
    // A count below zero is taken as empty too.
    return xml_root_child_count(m_xmlfile) <= 0;
}

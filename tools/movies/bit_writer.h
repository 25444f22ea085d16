#pragma once

// The little-endian numbers and most-significant-first bit fields of the
// movie format.

#include <QByteArray>
#include <QRect>
#include <QTransform>

namespace movies {

class BitWriter {
  public:
    void byte(int value);
    void u16(int value);
    void u32(quint32 value);
    void bits(quint32 value, int count);
    void signed_bits(qint32 value, int count);
    void align();

    // Signed fields sized for the widest of their values, with the count
    // first in `count_bits` bits.
    void signed_fields(std::initializer_list<qint32> values, int count_bits);
    void rect(const QRect& twips);
    void matrix(const QTransform& matrix);

    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
    quint8 current_ = 0;
    int used_ = 0;
};

// The bits a signed field needs for `value`.
int signed_width(qint32 value);
// The bits an unsigned field needs for `value`; 0 for 0.
int unsigned_width(quint32 value);

} // namespace movies

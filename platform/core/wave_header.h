#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace platform {

// The wave file header that the wave control and the speech library write:
// RIFF, an 18-byte format, a fact value and the data tag with its length.
constexpr std::int64_t wave_header_size = 58;

// The header for `data_length` bytes of sound in the 18 format bytes
// `format`; `fact` is the fact chunk's value.
QByteArray wave_header(QByteArrayView format, std::uint32_t data_length, std::uint32_t fact);

} // namespace platform

#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// A folder of its own in the temporary folder for the files a target reads
// and writes, made once per process and removed at a normal exit (libFuzzer
// ends its runs without one: scripts/fuzz.sh removes what is left).
QString scratch_folder();

// `bytes` as the whole content of `name` in the scratch folder; its path.
QString scratch_file(const QString& name, const QByteArray& bytes);

// The fuzzer's input as bytes.
inline QByteArray input_bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Stops the run as a finding when a property fails: libFuzzer then keeps the
// input that broke it.
inline void require(bool holds) {
    if (!holds)
        __builtin_trap();
}

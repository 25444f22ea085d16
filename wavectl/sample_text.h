#pragma once

#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace sonarik {

// The first sample of every step-th frame as decimal text, each followed by
// ";": 16-bit samples as they are, 8-bit ones scaled to -6000..5953. The
// step keeps the text below 12000 values. Nothing for other sample depths.
std::optional<QString> sample_text(const WaveFormatRecord& format, const QByteArray& data);

} // namespace sonarik

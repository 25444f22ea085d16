/*
 * Walks the sound data in strides of whole frames and writes each first sample as a decimal
 * number, so that a long sound gives a bounded text.
 */
#include "wavectl/sample_text.h"

#include <QtEndian>

namespace sonarik {

std::optional<QString> sample_text(const WaveFormatRecord& format, const QByteArray& data) {
    const bool wide = format.bits_per_sample == 16;
    if (!wide && format.bits_per_sample != 8)
        return std::nullopt;
    const qsizetype count = wide ? data.size() / 2 : data.size();
    // 12001 samples give a step of 2.
    const qsizetype step = count > 6000 ? count / 6000 : 1;
    // A zero block_align gives no frames instead of a division by zero.
    const qsizetype frames = format.block_align ? data.size() / format.block_align : 0;
    QString text;
    for (qsizetype frame = 0; frame < count && frame < frames; frame += step) {
        const char* sample = data.constData() + frame * format.block_align;
        const int value = wide ? qFromLittleEndian<qint16>(sample)
                               : (static_cast<unsigned char>(*sample) - 128) * 6000 / 128;
        text += QString::number(value) + u';';
    }
    return text;
}

} // namespace sonarik

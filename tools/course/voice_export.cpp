/*
 * Binds two functions of a speech library at run time and keeps the reason for any failure in
 * problem_, which say() checks before it calls through convert_.
 */
#include "tools/course/voice_export.h"

#include "platform/core/wave_header.h"

#include <QDir>
#include <QFileInfo>

namespace course {

VoiceExport::VoiceExport(const QString& app_folder)
    : library_(QDir(app_folder).filePath(QStringLiteral("libVocalith.so"))) {
    QDir::setCurrent(app_folder);
    using Count = int (*)();
    const auto count = reinterpret_cast<Count>(library_.resolve("GetLibCount"));
    convert_ = reinterpret_cast<Convert>(library_.resolve("ConvertTextToWav"));
    if (!count || !convert_)
        problem_ = library_.errorString();
    else if (count() < 1)
        problem_ = QStringLiteral("no voice library in ") + app_folder;
}

bool VoiceExport::say(const QString& wave, const QString& text) {
    if (!problem_.isEmpty() ||
        convert_(wave.toStdU16String().c_str(), text.toStdU16String().c_str()) != 1)
        return false;
    // A result of 1 is not enough: a file no longer than the wave header holds no samples.
    return QFileInfo(wave).size() > platform::wave_header_size;
}

} // namespace course

/*
 * Supplies the wave devices, starts the learner's recording and keeps the recordings as numbered
 * files. Every file operation goes through path, which goes through folder, so an empty temporary
 * folder setting turns them all into harmless no-ops. A window's name picks its folder, so two
 * windows given the same name would share recordings.
 */
#include "client/exercise_page/voice_recording.h"

#include "client/app/desktop_services.h"
#include "client/app/replaceable_calls.h"
#include "client/app/workpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolTip>

namespace {

SonarikDevices system_devices() {
    return {};
}

using devices = replaceable_calls<SonarikDevices, system_devices>;

} // namespace

SonarikDevices exercise_wave_devices() {
    return devices::in_force();
}

SonarikDevices set_exercise_wave_devices(SonarikDevices replacement) {
    return devices::replace(std::move(replacement));
}

bool record_learner(Sonarik& wave) {
    soundhint(QStringLiteral("recstart"));
    // Must be read before RECstart, since afterwards a recording that was already running looks
    // like a new one. With a sound playing, busy is true and the result is true even if nothing
    // was recorded.
    const bool busy = wave.recording() || wave.playing();
    wave.RECstart();
    return busy || wave.recording();
}

void show_notice(QWidget& label, const QString& text) {
    QToolTip::showText(label.mapToGlobal(QPoint(0, 0)), text, &label, {}, 4000);
}

sentence_recordings::sentence_recordings(const QString& window) : window_(window) {}

QString sentence_recordings::folder() const {
    const QString temp = getworkpath(QStringLiteral("curuser.temp"));
    // Without this, the path would be relative and the folder would be made in the current
    // directory.
    if (temp.isEmpty())
        return QString();
    const QString path = temp + window_ + u'/';
    // Runs for each path asked for, so even exists and remove create the folder.
    QDir().mkpath(path);
    return path;
}

QString sentence_recordings::path(int row) const {
    const QString in = folder();
    return in.isEmpty() ? QString() : in + QString::number(row) + QStringLiteral(".wav");
}

bool sentence_recordings::exists(int row) const {
    const QString file = path(row);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

int sentence_recordings::save(Sonarik& wave, int row) const {
    const QString file = path(row);
    // Any SaveFile result other than 1 counts as not written.
    return !file.isEmpty() && wave.SaveFile(file) == 1 ? 1 : 0;
}

void sentence_recordings::remove(int rows) const {
    // Rows count from 1, so 0 rows deletes nothing; a row without a file is simply passed over.
    for (int row = 1; row <= rows; ++row)
        if (const QString file = path(row); !file.isEmpty())
            QFile::remove(file);
}

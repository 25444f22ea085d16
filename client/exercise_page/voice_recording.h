#pragma once

#include "wavectl/sonarik.h"

#include <QString>

// Where the sentence exercises' wave controls play and record: the system's
// devices, or what a test hands in.
SonarikDevices exercise_wave_devices();
// Replaces the devices for the wave controls made from now on and returns
// the previous ones.
SonarikDevices set_exercise_wave_devices(SonarikDevices devices);

// Starts recording the learner's voice: the hint sound first, then the
// recording at once, while the hint may still sound. False when the wave
// control was free to record and still no recording began: there is no
// input device.
bool record_learner(Sonarik& wave);

// A short notice by `label` that stops nothing, such as that no recording
// could start.
void show_notice(QWidget& label, const QString& text);

// The learner's recordings of one exercise window: "<row>.wav" for each
// sentence row, in a folder of the window's own under the user's temporary
// folder, so that the exercises never overwrite each other's recordings.
class sentence_recordings {
  public:
    explicit sentence_recordings(const QString& window);

    QString path(int row) const;
    bool exists(int row) const;
    // Saves the wave control's sound as the row's recording: 1 written, 0
    // not (an earlier recording of the row then stays).
    int save(Sonarik& wave, int row) const;
    // Deletes the recordings of rows 1 to `rows`, and nothing else.
    void remove(int rows) const;

  private:
    QString folder() const;
    const QString window_;
};

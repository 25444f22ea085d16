#pragma once

// A recorder of a sound server's source in a process of its own
// (`source_recorder`), so that busy threads of the process that measures
// slow neither its recording nor the times it notes. The program writes
// each piece as it comes to a file, after a `RecordedPiece`; this side reads
// what it wrote when asked.

#include "platform/testing/sound_arrivals.h"
#include "platform/testing/sound_server.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdint>

namespace testing_support {

// What comes before each piece's samples in the recorder's file.
struct RecordedPiece {
    // The steady clock's count of nanoseconds when the piece came.
    std::int64_t came_ns;
    std::int64_t bytes;
};

class OutsideRecorder {
  public:
    // Starts `program` recording `source` of `server` into a file in `folder`.
    OutsideRecorder(const QString& program, const SoundServer& server, const char* source,
                    const QString& folder);
    // Ends the recorder by ending its input, or by a kill after 5 s.
    ~OutsideRecorder();
    OutsideRecorder(const OutsideRecorder&) = delete;
    OutsideRecorder& operator=(const OutsideRecorder&) = delete;

    // True once sound arrives.
    bool wait_started();
    // What the recorder has heard so far.
    const SoundArrivals& arrivals();

  private:
    QFile file_;
    QByteArray unread_;
    SoundArrivals arrivals_;
    QProcess process_;
};

} // namespace testing_support

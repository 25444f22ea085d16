/*
 * Starts a recorder program that appends timed pieces of sound to a file, and turns that file into
 * SoundArrivals. Each arrivals() call reads what was added since the last one, takes the complete
 * pieces and keeps the rest in unread_. wait_started() polls through the same call, so pieces it
 * meets are kept, not lost.
 */
#include "platform/testing/outside_recorder.h"

#include "platform/testing/event_wait.h"

#include <QDir>
#include <cstring>

namespace testing_support {

OutsideRecorder::OutsideRecorder(const QString& program, const SoundServer& server,
                                 const char* source, const QString& folder)
    : file_(QDir(folder).filePath(QStringLiteral("recorded"))) {
    // Made here, so that it can be read from before the recorder writes.
    file_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, {server.address(), QString::fromLatin1(source), file_.fileName()});
}

OutsideRecorder::~OutsideRecorder() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool OutsideRecorder::wait_started() {
    // A recorder that has exited ends the wait early; the check after it tells sound from such an
    // exit.
    return wait_for([&] { return !arrivals().empty() || process_.state() == QProcess::NotRunning; },
                    10000) &&
           !arrivals_.empty();
}

const SoundArrivals& OutsideRecorder::arrivals() {
    unread_ += file_.readAll();
    qsizetype at = 0;
    RecordedPiece piece{};
    while (unread_.size() - at >= qsizetype(sizeof piece)) {
        std::memcpy(&piece, unread_.constData() + at, sizeof piece);
        // The header may be here before all its samples: with 500 bytes unread, a 16-byte header
        // announcing 882 leaves only 484, so the piece waits, header included, for the next call.
        if (unread_.size() - at - qsizetype(sizeof piece) < piece.bytes)
            break;
        arrivals_.add(unread_.constData() + at + sizeof piece,
                      static_cast<std::size_t>(piece.bytes),
                      SoundArrivals::Clock::time_point(std::chrono::nanoseconds(piece.came_ns)));
        at += qsizetype(sizeof piece) + piece.bytes;
    }
    unread_.remove(0, at);
    return arrivals_;
}

} // namespace testing_support

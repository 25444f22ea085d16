#pragma once

#include "platform/core/timing.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/sound.h"
#include "platform/widgets/units.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace testing_support {

// Records every message box and answers from a script (1 when it runs out).
// Installed for its lifetime.
class ScriptedMessageBoxes {
  public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();

    void answer_next(int button) { answers_->push_back(button); }
    const std::vector<platform::MessageRequest>& shown() const { return *shown_; }

  private:
    std::shared_ptr<std::vector<platform::MessageRequest>> shown_;
    std::shared_ptr<std::deque<int>> answers_;
    std::unique_ptr<platform::MessageBoxService> previous_;
};

// Fails the current test for every message box shown while it lives, naming
// the box, and answers 1 so that nothing waits for a click. The shared test
// main keeps one in place; tests that expect boxes script their own.
class UnexpectedMessageBoxes {
  public:
    UnexpectedMessageBoxes();
    ~UnexpectedMessageBoxes();

  private:
    std::unique_ptr<platform::MessageBoxService> previous_;
};

// Records the wave files played, and the default sounds given, instead of
// playing them.
class RecordingSounds {
  public:
    struct Record {
        QStringList played;
        int beeps = 0;
    };

    RecordingSounds();
    ~RecordingSounds();
    const QStringList& played() const { return record_->played; }
    int beeps() const { return record_->beeps; }

  private:
    std::shared_ptr<Record> record_;
    std::unique_ptr<platform::SoundPlayer> previous_;
};

// The runtime's own sound player while it lives, for tests of that player.
class RealSounds {
  public:
    RealSounds();
    ~RealSounds();

  private:
    std::unique_ptr<platform::SoundPlayer> previous_;
};

// An environment variable set while the object lives; then the value before,
// or its absence, comes back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

// Timings made while it lives tick only when the test says.
class HandTimings {
  public:
    HandTimings() : previous_(platform::set_timings_by_hand(true)) {}
    ~HandTimings() { platform::set_timings_by_hand(previous_); }
    HandTimings(const HandTimings&) = delete;
    HandTimings& operator=(const HandTimings&) = delete;

  private:
    bool previous_;
};

// A fresh folder that is the process's current folder while the object lives.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    // The folder, ending in "/".
    QString path() const;
    QString file(const QString& relative) const { return path() + relative; }
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;

  private:
    QTemporaryDir dir_;
    QString previous_current_;
};

// The process makes its files as the programs do (`keep_new_files_private`)
// while it lives, and as before afterwards.
class PrivateNewFiles {
  public:
    PrivateNewFiles();
    ~PrivateNewFiles();
    PrivateNewFiles(const PrivateNewFiles&) = delete;
    PrivateNewFiles& operator=(const PrivateNewFiles&) = delete;

  private:
    unsigned before_ = 0;
};

// The entries of `folder` and of its sub-folders whose mode is not the
// private one (0700 for a folder, 0600 for a file), each as its path below
// `folder` and its mode in octal ("a/b.txt 644"); "" for `folder` itself.
QStringList entries_not_private(const QString& folder);

// Writes to files past `bytes` fail while it lives, as they would on a
// full disk (with EFBIG, not ENOSPC; the process is not stopped for it).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    std::uint64_t before_ = 0;
};

// The names directly in `folder`, hidden ones too, sorted.
QStringList entries_in(const QString& folder);

} // namespace testing_support

// Texts print in quotes, as UTF-8, in a failed comparison.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Unit rectangles print as x, y, width, height in a failed comparison.
inline void PrintTo(const UnitRect& rect, std::ostream* out) {
    *out << '{' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << '}';
}

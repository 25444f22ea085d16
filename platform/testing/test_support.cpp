/*
 * Swaps process-wide state (services, environment, current folder, limits, file mask) for the
 * length of a test. A guard's constructor keeps what it replaces and its destructor puts that
 * back, so nested guards must end in the reverse order of their making. The message box and sound
 * doubles are handed over to the program, and therefore share their records with the guard through
 * shared pointers.
 */
#include "platform/testing/test_support.h"

#include "platform/core/private_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testing_support {

namespace {

class ScriptedService final : public platform::MessageBoxService {
  public:
    ScriptedService(std::shared_ptr<std::vector<platform::MessageRequest>> shown,
                    std::shared_ptr<std::deque<int>> answers)
        : shown_(std::move(shown)), answers_(std::move(answers)) {}

    // The request is recorded before an answer is chosen, so a box counts as shown even after the
    // script has run out. With only 2 queued, the first box gets 2 and the second gets 1.
    int show(const platform::MessageRequest& request) override {
        shown_->push_back(request);
        if (answers_->empty())
            return 1;
        const int answer = answers_->front();
        answers_->pop_front();
        return answer;
    }

  private:
    std::shared_ptr<std::vector<platform::MessageRequest>> shown_;
    std::shared_ptr<std::deque<int>> answers_;
};

class FailingService final : public platform::MessageBoxService {
  public:
    int show(const platform::MessageRequest& request) override {
        // A nonfatal failure: the code that asked gets its answer and runs on.
        ADD_FAILURE() << "Unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString();
        return 1;
    }
};

class RecordingPlayer final : public platform::SoundPlayer {
  public:
    explicit RecordingPlayer(std::shared_ptr<RecordingSounds::Record> record)
        : record_(std::move(record)) {}
    bool play(const QString& wave_file) override {
        record_->played.append(wave_file);
        // Tells the caller it played if the file exists; what the file holds is not looked at.
        return QFileInfo(wave_file).isFile();
    }
    void beep() override { ++record_->beeps; }

  private:
    std::shared_ptr<RecordingSounds::Record> record_;
};

} // namespace

// The shared lists are declared before `previous_`, so they exist when the service is made from
// them.
ScriptedMessageBoxes::ScriptedMessageBoxes()
    : shown_(std::make_shared<std::vector<platform::MessageRequest>>()),
      answers_(std::make_shared<std::deque<int>>()),
      previous_(
          platform::set_message_box_service(std::make_unique<ScriptedService>(shown_, answers_))) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    platform::set_message_box_service(std::move(previous_));
}

UnexpectedMessageBoxes::UnexpectedMessageBoxes()
    : previous_(platform::set_message_box_service(std::make_unique<FailingService>())) {}

UnexpectedMessageBoxes::~UnexpectedMessageBoxes() {
    platform::set_message_box_service(std::move(previous_));
}

RecordingSounds::RecordingSounds()
    : record_(std::make_shared<Record>()),
      previous_(platform::set_sound_player(std::make_unique<RecordingPlayer>(record_))) {}

RecordingSounds::~RecordingSounds() {
    platform::set_sound_player(std::move(previous_));
}

RealSounds::RealSounds() : previous_(platform::set_sound_player(nullptr)) {}

RealSounds::~RealSounds() {
    platform::set_sound_player(std::move(previous_));
}

// Only the pointer to the name is kept, so the text must outlive the object; a literal does.
ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value) : name_(name) {
    // `qgetenv` gives empty bytes for an unset variable as well as an empty one, so this test is
    // what lets the destructor choose between restoring and unsetting.
    if (qEnvironmentVariableIsSet(name))
        previous_ = qgetenv(name);
    qputenv(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    if (previous_)
        qputenv(name_, *previous_);
    else
        qunsetenv(name_);
}

ScratchFolder::ScratchFolder() : previous_current_(QDir::currentPath()) {
    EXPECT_TRUE(dir_.isValid());
    QDir::setCurrent(dir_.path());
}

// Leaves the folder first; `dir_` removes it after this body has run.
ScratchFolder::~ScratchFolder() {
    QDir::setCurrent(previous_current_);
}

QString ScratchFolder::path() const {
    return dir_.path() + u'/';
}

void ScratchFolder::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    // A failed assertion returns from this function only, and the calling test goes on.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// A file that can't be opened and an empty one both give empty bytes.
QByteArray ScratchFolder::read(const QString& relative) const {
    QFile in(file(relative));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList entries_in(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // `entryList` sorts without regard to case by default; this order goes by character code, so
    // "B" comes before "a".
    names.sort();
    return names;
}

FileSizeLimit::FileSizeLimit(std::int64_t bytes) {
    // The signal's default action would end the process at the first write past the limit;
    // ignored, it leaves the write to fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    before_ = limit.rlim_cur;
    // Only the soft limit changes. The hard one stays, so the destructor may raise the soft one
    // again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(before_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// `umask` tells the old mask only by setting a new one, so the 0 is there to fetch it.
PrivateNewFiles::PrivateNewFiles() : before_(::umask(0)) {
    platform::keep_new_files_private();
}

PrivateNewFiles::~PrivateNewFiles() {
    ::umask(mode_t(before_));
}

QStringList entries_not_private(const QString& folder) {
    QStringList found;
    const auto check = [&](const QString& path, const QString& name) {
        struct stat status {};
        // `lstat` looks at a link itself, not its target. Links are passed over, as is an entry
        // that can't be examined.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISLNK(status.st_mode))
            return;
        const mode_t wanted = S_ISDIR(status.st_mode) ? 0700 : 0600;
        // The mask takes in the set-id and sticky bits too, so a folder of mode 2700 is listed.
        if ((status.st_mode & 07777) != wanted)
            found << name + u' ' + QString::number(status.st_mode & 07777, 8);
    };
    check(folder, QString());
    // Without `FollowSymlinks` the walk does not enter linked folders, so it stays below `folder`.
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        check(path, QDir(folder).relativeFilePath(path));
    }
    return found;
}

} // namespace testing_support

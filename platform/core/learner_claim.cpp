/*
 * Uses a file lock to let one client hold a learner's folder, and the same file's text to tell
 * others which window to call. The constructor takes the lock or leaves fd_ at -1, and the other
 * methods depend on that result. The holder writes its window handle and token; a client without
 * the lock reads them and posts a message to that window.
 */
#include "platform/core/learner_claim.h"

#include "platform/core/files.h"
#include "platform/core/user_folder_names.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

LearnerClaim::LearnerClaim(const QString& user_folder)
    : file_(user_folder + QLatin1String(user_folder_names::client_claim)) {
    // O_CLOEXEC keeps the descriptor out of started programs, which would otherwise hold the lock
    // on after this one ends.
    const int fd = ::open(QFile::encodeName(file_).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    // LOCK_NB makes a second client fail at once instead of waiting for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

LearnerClaim::~LearnerClaim() {
    if (fd_ >= 0)
        ::close(fd_);
}

// The file holds the handle and the token, each on a line of its own.
bool LearnerClaim::name_window(WindowHandle handle, const QByteArray& token) {
    if (fd_ < 0)
        return false;
    const QByteArray text = QByteArray::number(handle) + '\n' + token.toHex() + '\n';
    // Emptied first, so that a shorter text leaves no tail of an older one behind it.
    return ::ftruncate(fd_, 0) == 0 &&
           ::pwrite(fd_, text.constData(), std::size_t(text.size()), 0) == text.size();
}

bool LearnerClaim::bring_holder_to_front() const {
    const QList<QByteArray> lines = read_whole_file(file_).split('\n');
    // The file exists from the moment of the claim, but it has no lines until name_window has
    // written them.
    if (lines.size() < 2)
        return false;
    bool number = false;
    const WindowHandle handle = lines[0].toInt(&number);
    if (!number || handle <= 0)
        return false;
    set_message_token(handle, QByteArray::fromHex(lines[1]));
    return post_message(handle, to_front_message, 0, 0);
}

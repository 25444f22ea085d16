#include "platform/widgets/shell.h"

#include "platform/core/child_start.h"
#include "platform/core/never_destroyed.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <optional>
#include <utility>

namespace {

bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

bool is_mail_address(const QUrl& url) {
    return url.isValid() && url.scheme().toLower() == QStringLiteral("mailto") &&
           !url.path().isEmpty();
}

std::function<bool(const QUrl&)>& desktop_opener() {
    static platform::NeverDestroyed<std::function<bool(const QUrl&)>> opener;
    return opener.get();
}

// The desktop's opener program; empty without it. It is started as the
// desktop would have started it, with the learner's environment and
// descriptors alone (`child_start.h`): nothing the client set for its own
// engine and drawing, nor the engine's sockets, reaches the program that
// opens the address, nor what that program starts in turn.
QString opener_program() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

QStringList opener_arguments(const QUrl& url) {
    return {url.toString(QUrl::FullyEncoded)};
}

int open_with_desktop(const QUrl& url) {
    if (const auto& opener = desktop_opener())
        return opener(url) ? shell_success : shell_no_association;
    const QString opener = opener_program();
    return !opener.isEmpty() &&
                   platform::start_detached(opener, opener_arguments(url), QDir::currentPath(),
                                            {.discard_output = true})
               ? shell_success
               : shell_no_association;
}

int open_local(const QString& path) {
    if (!QFileInfo::exists(path))
        return shell_file_not_found;
    return open_with_desktop(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// Tolerant: the source line a link carries holds braces and bars, which no
// strict address allows; they go to the handler percent-encoded.
std::optional<QUrl> download_link(const QString& url) {
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() ||
        parsed.scheme().compare(QStringLiteral("qodl"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return parsed;
}

// Opens `url` through the desktop's opener program, whose exit status says
// whether a program took it; `failed` runs on this thread once none did.
int hand_over(const QUrl& url, std::function<void()> failed) {
    const QString opener = opener_program();
    if (opener.isEmpty()) {
        const int opened = open_with_desktop(url);
        if (opened != shell_success)
            failed();
        return opened;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments(opener_arguments(url));
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         failed();
                     });
    platform::start_attached(*process);
    return shell_success;
}

} // namespace

int shellexecute(unsigned long /*hwnd*/, const QString& operation, const QString& file,
                 const QString& /*parameters*/, const QString& /*directory*/, int /*showcmd*/) {
    if (operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return shell_no_association;
    // The desktop's opener would take a leading "-" as an option of its own.
    if (file.startsWith(u'-'))
        return shell_file_not_found;
    if (QFileInfo::exists(file))
        return open_local(file);
    const QUrl url(file, QUrl::StrictMode);
    // A single letter before ":" is a drive, not a scheme: a path all the same.
    if (!url.isValid() || url.scheme().size() <= 1)
        return shell_file_not_found;
    if (url.isLocalFile())
        return url.hasQuery() ? shell_file_not_found : open_local(url.toLocalFile());
    if (is_web_address(url) || is_mail_address(url))
        return open_with_desktop(url);
    return shell_no_association;
}

int show_in_folder(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists())
        return shell_file_not_found;
    return open_local(info.absolutePath());
}

int open_web_address(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return is_web_address(parsed) ? open_with_desktop(parsed) : shell_no_association;
}

int open_download_link(const QString& url) {
    const std::optional<QUrl> link = download_link(url);
    return link ? open_with_desktop(*link) : shell_no_association;
}

int hand_over_download_link(const QString& url, std::function<void()> failed) {
    const std::optional<QUrl> link = download_link(url);
    return link ? hand_over(*link, std::move(failed)) : shell_no_association;
}

int hand_over_web_address(const QString& url, std::function<void()> failed) {
    const QUrl parsed(url, QUrl::StrictMode);
    return is_web_address(parsed) ? hand_over(parsed, std::move(failed)) : shell_no_association;
}

namespace platform {

std::function<bool(const QUrl&)> set_desktop_opener(std::function<bool(const QUrl&)> opener) {
    return std::exchange(desktop_opener(), std::move(opener));
}

} // namespace platform

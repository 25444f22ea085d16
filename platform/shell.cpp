/*
 * Passes files and addresses to the desktop's opener and turns the outcome into a ShellResult.
 * shellexecute takes existing paths and addresses of any longer scheme, while open_web_address
 * narrows this to http and https.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

QUrl url_of(const QString& file) {
    // An existing path wins over a reading as an address, and a relative one is made absolute
    // first.
    if (QFileInfo::exists(file))
        return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // For a missing "c:/a.txt" the scheme is "c", of size 1, so the result is an empty URL and
    // shellexecute returns shell_file_not_found. A missing "notes.txt" has no scheme and ends the
    // same way.
    const QUrl url(file, QUrl::StrictMode);
    // A single letter before ":" is a drive, not a scheme.
    return url.isValid() && url.scheme().size() > 1 ? url : QUrl();
}

} // namespace

int shellexecute(unsigned long /*hwnd*/, const QString& operation, const QString& file,
                 const QString& /*parameters*/, const QString& /*directory*/, int /*showcmd*/) {
    if (operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return shell_no_association;
    const QUrl url = url_of(file);
    if (url.isEmpty())
        return shell_file_not_found;
    return QDesktopServices::openUrl(url) ? shell_success : shell_no_association;
}

int open_web_address(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")))
        return shell_no_association;
    return QDesktopServices::openUrl(parsed) ? shell_success : shell_no_association;
}

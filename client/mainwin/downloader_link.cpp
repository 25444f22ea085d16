/*
 * Assembles what the downloader gets at its start, on the command line and on standard input, from
 * the current user and the work folders, and decides whether a silent one is started again.
 */
#include "client/mainwin/downloader_link.h"

#include "client/app/globals.h"
#include "client/app/workpaths.h"

QString downloader_program() {
    return getworkpath(QStringLiteral("app")) + QStringLiteral("Ferlask");
}

QString downloader_argument(WindowHandle main_window) {
    const QString download = getworkshortpath(QStringLiteral("curuser.download"));
    return QStringList{getcuruserinfo(QStringLiteral("id")),
                       QString(),
                       QString::number(main_window),
                       download,
                       download,
                       getworkshortpath(QStringLiteral("curuser")),
                       g_currentversionid}
        .join(u'\t');
}

QByteArray downloader_input(const QByteArray& token) {
    return getcuruserinfo(QStringLiteral("pass")).toUtf8() + '\n' + token + '\n';
}

// The first three silences answer restart, the fourth and later ones given_up. Signs of life do
// not reset the count.
DownloaderWatch::Verdict DownloaderWatch::silent() {
    if (given_up_ || restarts_ == restarts_allowed) {
        given_up_ = true;
        return Verdict::given_up;
    }
    ++restarts_;
    return Verdict::restart;
}

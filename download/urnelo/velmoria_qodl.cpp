/*
 * Turns a download link from the command line into one line of a user's queue file. The link is
 * stripped to its source line and parsed; then the user id, the item ids, the folders and the host
 * are checked in that order, and the line is appended only when all of them pass. A refusal at any
 * step shows a message box and gives -1.
 */
#include "download/urnelo/velmoria_qodl.h"

#include "download/request_urls.h"
#include "download/source_line.h"
#include "download/urnelo/queue_append.h"
#include "platform/core/files.h"
#include "platform/core/install_folder.h"
#include "platform/core/profile.h"
#include "platform/core/user_folder_names.h"
#include "platform/widgets/message_box.h"

namespace {

constexpr QLatin1String link_scheme("qodl:");
constexpr char error_title[] = "Error";

QString service_address(const QString& app_folder) {
    return read_profile_string(app_folder + QStringLiteral("Morivanta.ini"),
                               QStringLiteral("UrlList"), QStringLiteral("mAddress"), QString());
}

QString decode_line_delimiters(QString line) {
    // Upper and lower case escapes both match, so u%7BA%7d becomes u{A}, while %20 stays as it is.
    for (const auto& [escape, character] : {std::pair{"%7b", u'{'}, {"%7d", u'}'}, {"%7c", u'|'}})
        line.replace(QLatin1String(escape), QString(character), Qt::CaseInsensitive);
    return line;
}

int refuse(const QString& text) {
    message_box(error_title, text);
    return -1;
}

// The first item id of the line that cannot name a lesson folder; empty when
// every one can.
QString first_reserved_id(const drovane::SourceLine& line) {
    for (const drovane::SourceElement& element : line.elements)
        if (!is_lesson_id(element.itemid))
            return QString::fromStdString(element.itemid);
    return {};
}

} // namespace

QString link_source_line(const QString& commandline) {
    QString link = commandline;
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (link.size() >= 2 && link.startsWith(u'"') && link.endsWith(u'"'))
        link = link.mid(1, link.size() - 2);
    if (!link.startsWith(link_scheme, Qt::CaseInsensitive))
        return {};
    return decode_line_delimiters(link.mid(link_scheme.size()));
}

int velmoria_qodl_open(const QString& commandline) {
    if (commandline.isEmpty())
        return 0;
    const QString line = link_source_line(commandline);
    // The bytes parsed and checked here are the very ones queued at the end, so nothing unchecked
    // can slip in between.
    const std::string bytes = line.toStdString();
    const drovane::SourceLine parsed = drovane::parse_source_line(bytes);
    // One link is one queue line; the user id becomes a folder name.
    if (line.contains(u'\r') || line.contains(u'\n') || parsed.elements.empty() ||
        !drovane::is_safe_file_id(parsed.userid, false))
        return refuse(QStringLiteral("Invalid Download Link"));
    // The item id becomes the lesson's folder beside the learner's own files.
    if (const QString reserved = first_reserved_id(parsed); !reserved.isEmpty())
        return refuse(QStringLiteral("\"%1\" cannot be a lesson: the user folder keeps this name "
                                     "for the learner's own files. The link was not queued.")
                          .arg(reserved));

    const QString app_folder = install_folder();
    // The user id enters the path only after is_safe_file_id() has accepted it; for user A this
    // gives users/A/download/ below the application folder.
    const QString folder = app_folder + QStringLiteral("users/") +
                           QString::fromStdString(parsed.userid) + QStringLiteral("/download/");
    // Without an application folder the path would be relative and be looked up in the working
    // directory, so that case is refused first.
    if (app_folder.isEmpty() || !directory_exists(folder))
        return refuse(QStringLiteral("Not Find Direct"));
    if (!drovane::is_on_service_host(parsed.url, service_address(app_folder).toStdString()))
        return refuse(QStringLiteral("Invalid Download Link"));
    // Uses the default patience, so a queue held by others can keep the handler waiting for about
    // five seconds before it reports failure.
    if (!urnelo::append_queue_line(folder.toStdString(), bytes))
        return refuse(QStringLiteral("Can Not Write Download List"));
    return 1;
}

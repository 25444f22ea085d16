/*
 * Saves a result as UTF-16 XML, together with a one-line script that holds the XML's path, and
 * gives the address of the page that shows it. The paths are worked out on each call, so they
 * follow the current work folders.
 */
#include "client/texttools/result_page.h"

#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/texttools/result_document.h"
#include "platform/core/string_functions.h"
#include "platform/widgets/message_box.h"

QString result_file_path() {
    return getworkpath(QStringLiteral("curuser.temp")) + QStringLiteral("_dicsc.xml");
}

QString result_script_path() {
    // An empty folder stays an empty path, which publishing takes as a failure before it writes
    // anything.
    const QString folder = getpagedatapath(QStringLiteral("dicsearch"));
    return folder.isEmpty() ? QString() : folder + QStringLiteral("xmlfilepath.js");
}

platform::PageAddress result_page_address() {
    return {getworkpath(QStringLiteral("xmlparse")) + QStringLiteral("dicsearch/index.html"),
            {result_script_path()}};
}

QString result_script_text(const QString& xml_path) {
    return QStringLiteral("var xmlfilename = ") +
           script_string(QString(xml_path).replace(u'\\', u'/'));
}

std::optional<platform::PageAddress> publish_result_page(const QString& document) {
    const QString xml_path = result_file_path();
    const QString script_path = result_script_path();
    // The order matters: the script is written only after the XML is saved.
    if (script_path.isEmpty() || filewritebytes(xml_path, result_file_bytes(document)) != 1 ||
        filewritetxt(script_path, result_script_text(xml_path)) != 1) {
        message_box(getlanguagevalue("WSTUDY", "msgdic_title"),
                    getlanguagevalue("WSTUDY", "msgdic_writefail"), MessageIcon::Exclamation);
        return std::nullopt;
    }
    return result_page_address();
}

#include "client/texttools/result_page.h"

#include "client/app/settings.h"
#include "client/app/text_files.h"
#include "client/app/workpaths.h"
#include "client/texttools/result_document.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/string_functions.h"

namespace {

bool write_bytes(const QString& path, const QByteArray& bytes) {
    const int number = file_open_we(path, WriteMode::Replace);
    if (number < 1)
        return false;
    const bool written = file_write(number, bytes) == bytes.size();
    return file_close(number) == 1 && written;
}

} // namespace

QString result_file_path() {
    return getworkpath(QStringLiteral("curuser.temp")) + QStringLiteral("_dicsc.xml");
}

QString result_page_address() {
    return getworkpath(QStringLiteral("xmlparse")) + QStringLiteral("dicsearch/index.html");
}

QString result_script_text(const QString& xml_path) {
    return QStringLiteral("var xmlfilename = ") +
           script_string(QString(xml_path).replace(u'\\', u'/'));
}

QString publish_result_page(const QDomDocument& document) {
    const QString xml_path = result_file_path();
    if (!write_bytes(xml_path, result_file_bytes(document)) ||
        filewritetxt(getworkpath(QStringLiteral("xmlparse")) +
                         QStringLiteral("dicsearch/xmlfilepath.js"),
                     result_script_text(xml_path)) != 1) {
        message_box(getlanguagevalue("WSTUDY", "msgdic_title"),
                    getlanguagevalue("WSTUDY", "msgdic_writefail"), MessageIcon::Exclamation);
        return QString();
    }
    return result_page_address();
}

/*
 * Turns the notebook's list file into a table and back, and holds the checks that keep a row
 * intact. Text passes through notebook_field before it enters the table, because the writer joins
 * cells without escaping anything.
 */
#include "client/notebook/notebook_list.h"

#include "platform/core/files.h"
#include "platform/core/plain_name.h"

#include <QFile>
#include <QStringDecoder>

platform::DataTable make_notebook_list() {
    return platform::DataTable({QStringLiteral("mchinese"), QStringLiteral("mversion"),
                                QStringLiteral("mhtmlfile"), QStringLiteral("mdate"),
                                QStringLiteral("mtype")});
}

bool read_notebook_list(const QString& path, platform::DataTable& list) {
    // Emptied before any check, so after false the table has no rows; writing it back then would
    // wipe the saved items.
    list.reset();
    if (!QFile::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll hands back whatever it got before an error, and a shortened list must not pass for
    // the whole.
    if (file.error() != QFileDevice::NoError)
        return false;
    // A list that is not UTF-8 text would be written back garbled.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // A zero byte is valid UTF-8, so the decoder does not report it.
    if (utf8.hasError() || bytes.contains('\0'))
        return false;
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    list.import_text(text);
    return true;
}

QByteArray notebook_list_bytes(const platform::DataTable& list) {
    QString text;
    for (long row = 1; row <= list.row_count(); ++row) {
        QStringList fields;
        for (int column = 1; column <= list.column_count(); ++column)
            fields << list.item(row, column).value_or(QString());
        text += fields.join(u'\t') + u'\n';
    }
    return text.toUtf8();
}

// Characters are replaced one for one: a CR LF pair becomes two spaces.
QString notebook_field(const QString& text) {
    QString field = text;
    for (QChar& c : field)
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    return field;
}

bool is_notebook_page_name(const QString& name) {
    return is_plain_folder_name(name) &&
           name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

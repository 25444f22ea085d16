/*
 * Builds a JavaScript text that declares one background picture variable per exercise key. For
 * each key the value is read from the style file, put behind the lesson folder, given forward
 * slashes, escaped and written as a quoted string.
 */
#include "client/study/collocate_script.h"

#include "platform/core/profile.h"

namespace {

// The backslashes are gone before this runs, so only the escapes it adds
// carry one.
QString escaped_for_string(const QString& value) {
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        // JavaScript before ES2019 counts U+2028 and U+2029 as line ends, so left raw they could
        // break the string literal.
        case 0x2028:
            out += QStringLiteral("\\u2028");
            break;
        case 0x2029:
            out += QStringLiteral("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

const QStringList& collocate_keys() {
    // Made once and never destroyed.
    static const QStringList& keys = *new QStringList{
        "allread", "actread", "followread", "newword", "syntax", "exercise", "singlestens"};
    return keys;
}

QString collocate_script(const QString& lessondir, const QString& style_ini) {
    QString script;
    for (const QString& key : collocate_keys()) {
        const QString value =
            read_profile_string(style_ini, QStringLiteral("CLIENT_BACKIMAGE"), key, QString());
        // An unset key must stay empty, since the folder alone would look like a picture path.
        const QString path = value.isEmpty() ? QString() : lessondir + value;
        script += QStringLiteral("var g_backimagefile_") + key + QStringLiteral("=\"") +
                  escaped_for_string(QString(path).replace(u'\\', u'/')) +
                  QStringLiteral("\";\r\n");
    }
    return script;
}

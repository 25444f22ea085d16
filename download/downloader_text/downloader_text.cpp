/*
 * Reads interface texts in two steps, next to a few helpers for strings and text files. curdir has
 * to be set first, then recurlanguage picks the language file's name, and getlanguagevalue joins
 * the two into the path it reads.
 */
#include "download/downloader_text/downloader_text.h"

#include "platform/core/files.h"
#include "platform/core/profile.h"
#include "platform/core/string_functions.h"
#include "platform/core/text_encoding.h"

// Never destroyed, so that code still running as the program ends never
// finds them gone.
QString& curdir = *new QString;
QString& cur_languageinifile = *new QString;

void recurlanguage() {
    cur_languageinifile =
        read_profile_string(curdir + QStringLiteral("Morivanta.ini"), QStringLiteral("SYSTEM"),
                            QStringLiteral("LANGUAGE"), QStringLiteral("cn.ini"));
}

QString getlanguagevalue(const QString& p, const QString& c) {
    return read_profile_string(curdir + QStringLiteral("language/") + cur_languageinifile, p, c,
                               QString());
}

QString string_replace(const QString& str, const QString& ftxt, const QString& rtxt) {
    if (ftxt.isEmpty())
        return str;
    // Zero restarts each search at position 1. Otherwise, with ";" to ";;", the edit of "a;b;" at
    // 2 resumes at 4, past the new text.
    const qsizetype step_behind = rtxt.contains(ftxt) ? string_length(rtxt) : 0;
    QString text = str;
    qsizetype i = find_position_from(text, ftxt, 1);
    while (i >= 1) {
        text = replace_part(text, i, string_length(ftxt), rtxt);
        i = find_position_from(text, ftxt, step_behind ? i + step_behind : 1);
    }
    return text;
}

QString getfileexp(const QString& filename) {
    // Positions count from 1: "pack.vxp" has 8 characters and its dot at 5, so 8 - 5 + 1 = 4 are
    // kept.
    return right_part(filename, string_length(filename) - last_position(filename, ".") + 1);
}

QString filereadtxt2utf8(const QString& filename) {
    return decode_utf8(read_whole_file(filename));
}

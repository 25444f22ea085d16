/*
 * Tests and cuts names by fixed positions: "maindic_English.txt" becomes "Chinese to English".
 */
#include "client/options/dictionary_files.h"

#include <algorithm>

bool is_dictionary_file(const QString& name) {
    return name.left(7).toLower() == u"maindic";
}

QString dictionary_name(const QString& name) {
    // A negative length would make mid() take the whole rest, giving "txt" for "maindic.txt".
    return QStringLiteral("Chinese to ") + name.mid(8, std::max<qsizetype>(0, name.size() - 12));
}

#include "client/app/meanings_once.h"

#include <QVarLengthArray>
#include <algorithm>

namespace {

bool is_separator(QChar c) {
    return c == u'/' || c == u';';
}

} // namespace

QString meanings_once(QStringView meanings) {
    if (!meanings.contains(u"to "))
        return meanings.toString();
    QVarLengthArray<QStringView, 16> verbs; // the X of each "to X" so far
    QString shown;
    shown.reserve(meanings.size());
    qsizetype start = 0;
    while (start <= meanings.size()) {
        qsizetype end = start;
        while (end < meanings.size() && !is_separator(meanings[end]))
            ++end;
        // The meaning with the separator before it, if any.
        const QStringView piece =
            meanings.mid(start > 0 ? start - 1 : 0, end - start + (start > 0));
        const QStringView meaning = meanings.mid(start, end - start).trimmed();
        if (std::find(verbs.begin(), verbs.end(), meaning) == verbs.end()) {
            shown += piece;
            if (meaning.startsWith(u"to "))
                verbs.append(meaning.mid(3).trimmed());
        }
        start = end + 1;
    }
    return shown;
}

#include "client/app/meanings_once.h"

#include <algorithm>

namespace {

// The meaning between `from` and `to` without the blanks around it.
QStringView trimmed(const char16_t* from, const char16_t* to) {
    while (from < to && *from == u' ')
        ++from;
    while (to > from && to[-1] == u' ')
        --to;
    return QStringView(from, to);
}

} // namespace

// A long text of the tools runs through here once per row, so it is one
// pass over the characters with no text made on the way.
void append_meanings_once(QString& shown, QStringView meanings) {
    const char16_t* const end = meanings.utf16() + meanings.size();
    const char16_t* kept_from = meanings.utf16(); // the start of what is still to append
    QStringView verb;                             // the X of the meaning before, if "to X"
    for (const char16_t* start = kept_from;;) {
        const char16_t* stop =
            std::find_if(start, end, [](char16_t c) { return c == u'/' || c == u';'; });
        const QStringView meaning = trimmed(start, stop);
        if (!verb.isEmpty() && meaning == verb) {
            // Left out with the separator before it.
            shown += QStringView(kept_from, start - 1);
            kept_from = stop;
            verb = {};
        } else {
            verb = meaning.startsWith(u"to ") ? trimmed(meaning.utf16() + 3, stop) : QStringView();
        }
        if (stop == end)
            break;
        start = stop + 1;
    }
    shown += QStringView(kept_from, end);
}

QString meanings_once(QStringView meanings) {
    QString shown;
    shown.reserve(meanings.size());
    append_meanings_once(shown, meanings);
    return shown;
}

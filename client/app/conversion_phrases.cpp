/*
 * Parses the phrase table into two sides, one per direction, and finds the longest phrase that
 * starts at a position of a text. of_file keeps one parsed table per path under a lock and hands
 * out shared pointers to it. The sets and maps hold views into the table's own m_text, so they and
 * the conversions returned live only as long as the table. A caller walks its text, asks
 * longest_at at a position, and converts a single character itself when the answer is 0.
 */
#include "client/app/conversion_phrases.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>

namespace {

// Copies nothing: the view is valid only while the characters behind `text` are.
std::u16string_view view_of(QStringView text) {
    return {text.utf16(), size_t(text.size())};
}

} // namespace

std::shared_ptr<const conversion_phrases> conversion_phrases::of_file(const QString& path) {
    struct loaded {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const conversion_phrases> table;
    };
    // Never destroyed: a worker may still convert a text as the program ends.
    static QMutex& mutex = *new QMutex;
    static QHash<QString, loaded>& tables = *new QHash<QString, loaded>;
    const QFileInfo info(path);
    // Held through reading and parsing as well, so a second caller for the same path waits and
    // then finds the finished table.
    const QMutexLocker lock(&mutex);
    loaded& known = tables[path];
    // A new entry has no table and so loads here. When a changed file replaces the entry, holders
    // of the old table keep it alive through their own pointers.
    if (!known.table || known.modified != info.lastModified() || known.size != info.size()) {
        QFile file(path);
        const QString text =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        // Plain new, because the constructor is private and std::make_shared could not reach it.
        known = {info.lastModified(), info.size(),
                 std::shared_ptr<const conversion_phrases>(new conversion_phrases(text))};
    }
    return known.table;
}

conversion_phrases::conversion_phrases(QString text) : m_text(std::move(text)) {
    enum class section { phrases, after_verbs, verbs, words };
    // Null means that lines are skipped: before the first heading, and under a heading that is not
    // recognised.
    side* current = nullptr;
    section kind = section::phrases;
    for (QStringView line : QStringView(m_text).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringView name = line.mid(1, line.size() - 2);
            const bool traditional = name.startsWith(u"FT");
            current =
                traditional || name.startsWith(u"JT") ? &m_sides[traditional ? 1 : 0] : nullptr;
            // For "[FT words]" the name is "FT words": the side is 1 and the rest is " words",
            // with its leading space. A bare "[FT]" leaves nothing and means phrases.
            const QStringView rest = name.mid(2);
            kind = rest == u" after verbs" ? section::after_verbs
                   : rest == u" verbs"     ? section::verbs
                   : rest == u" words"     ? section::words
                                           : section::phrases;
            if (kind == section::phrases && !rest.isEmpty())
                current = nullptr;
            continue;
        }
        if (!current)
            continue;
        if (kind == section::verbs) {
            // One UTF-16 unit, as longest_at compares just the unit before the phrase; blank lines
            // fall out here too.
            if (line.size() == 1)
                current->verbs.insert(line.front().unicode());
            continue;
        }
        if (kind == section::after_verbs) {
            current->after_verbs.insert(view_of(line));
            continue;
        }
        if (kind == section::words) {
            current->words.insert(view_of(line));
            current->longest_word = std::max(current->longest_word, line.size());
            continue;
        }
        // Without a tab the index is -1, so the phrase comes out empty and the line is dropped by
        // the size check below.
        const qsizetype tab = line.indexOf(u'\t');
        const QStringView phrase = line.left(std::max<qsizetype>(tab, 0));
        const QStringView conversion = line.mid(tab + 1);
        // A conversion of another length would shift the positions that
        // callers mark in the converted text.
        if (phrase.size() < 2 || phrase.size() != conversion.size())
            continue;
        // emplace keeps the first of two lines with the same phrase.
        current->phrases.emplace(view_of(phrase), view_of(conversion));
        // Capped at 255 to fit the byte, so a longer phrase is stored but never tried.
        unsigned char& longest = current->longest[phrase.front().unicode()];
        longest =
            std::max(longest, static_cast<unsigned char>(std::min<qsizetype>(phrase.size(), 255)));
    }
}

// `from` must lie inside `text`, as its character is read at once. `conversion` is left untouched
// when the result is 0.
qsizetype conversion_phrases::longest_at(direction way, QStringView text, qsizetype from,
                                         QStringView& conversion) const {
    const side& phrases = m_sides[way == direction::to_traditional ? 0 : 1];
    const qsizetype longest =
        std::min<qsizetype>(phrases.longest[text[from].unicode()], text.size() - from);
    for (qsizetype length = longest; length >= 2; --length) {
        const std::u16string_view phrase = view_of(text.mid(from, length));
        const auto found = phrases.phrases.find(phrase);
        if (found == phrases.phrases.end())
            continue;
        // A phrase that gives way does not end the search: shorter ones from the same position are
        // still tried.
        if (from > 0 && phrases.after_verbs.count(phrase) > 0 &&
            phrases.verbs.count(text[from - 1].unicode()) > 0 &&
            phrases.overlapped(text, from, length, true))
            continue;
        conversion = QStringView(found->second.data(), qsizetype(found->second.size()));
        return length;
    }
    return 0;
}

// With 名言 as a word, 著名 in 記著名言 has at 1 and length 2: from is 2, end is 4, and 名言 matches. In
// 記著名作家, 名作 matches likewise, but the inner call finds 作家 reaching past it, so 名作 does not count.
// The inner call passes false for `alone`, which stops the recursion at one level.
bool conversion_phrases::side::overlapped(QStringView text, qsizetype at, qsizetype length,
                                          bool alone) const {
    for (qsizetype from = at + 1; from < at + length; ++from)
        for (qsizetype end = at + length + 1; end <= std::min(from + longest_word, text.size());
             ++end)
            if (words.count(view_of(text.mid(from, end - from))) > 0 &&
                (!alone || !overlapped(text, from, end - from, false)))
                return true;
    return false;
}

#include "client/app/conversion_phrases.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>

namespace {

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
    const QMutexLocker lock(&mutex);
    loaded& known = tables[path];
    if (!known.table || known.modified != info.lastModified() || known.size != info.size()) {
        QFile file(path);
        const QString text =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        known = {info.lastModified(), info.size(),
                 std::shared_ptr<const conversion_phrases>(new conversion_phrases(text))};
    }
    return known.table;
}

conversion_phrases::conversion_phrases(QString text) : m_text(std::move(text)) {
    side* current = nullptr;
    for (QStringView line : QStringView(m_text).tokenize(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line == u"[JT]" || line == u"[FT]") {
            current = &m_sides[line == u"[JT]" ? 0 : 1];
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        const QStringView phrase = line.left(std::max<qsizetype>(tab, 0));
        const QStringView conversion = line.mid(tab + 1);
        // A conversion of another length would shift the positions that
        // callers mark in the converted text.
        if (!current || phrase.size() < 2 || phrase.size() != conversion.size())
            continue;
        current->phrases.emplace(view_of(phrase), view_of(conversion));
        unsigned char& longest = current->longest[phrase.front().unicode()];
        longest =
            std::max(longest, static_cast<unsigned char>(std::min<qsizetype>(phrase.size(), 255)));
    }
}

qsizetype conversion_phrases::longest_at(direction way, QStringView text, qsizetype from,
                                         QStringView& conversion) const {
    const side& phrases = m_sides[way == direction::to_traditional ? 0 : 1];
    const qsizetype longest =
        std::min<qsizetype>(phrases.longest[text[from].unicode()], text.size() - from);
    for (qsizetype length = longest; length >= 2; --length) {
        const auto found = phrases.phrases.find(view_of(text.mid(from, length)));
        if (found != phrases.phrases.end()) {
            conversion = QStringView(found->second.data(), qsizetype(found->second.size()));
            return length;
        }
    }
    return 0;
}

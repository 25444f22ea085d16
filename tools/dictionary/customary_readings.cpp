#include "tools/dictionary/customary_readings.h"

#include "tools/unihan/unihan_readings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

void read_or_fail(const QString& packed_path, QStringView field,
                  const std::function<void(char32_t, QStringView)>& take) {
    if (!read_unihan_field(packed_path, field, take)) {
        std::fprintf(stderr, "cannot unpack %s\n", qPrintable(packed_path));
        std::exit(1);
    }
}

void add_reading(QStringList& readings, const QString& marked) {
    const QString numbered = numbered_syllable(marked, 0);
    if (!readings.contains(numbered))
        readings << numbered;
}

} // namespace

QHash<QString, QStringList> read_customary_readings(const QString& packed_path) {
    QHash<QString, QStringList> readings;
    // "zhǎng(1879) cháng(1179)": each reading with its count in a body of text.
    read_or_fail(packed_path, u"kHanyuPinlu", [&](char32_t code, QStringView counted) {
        std::vector<std::pair<long, QString>> by_count;
        for (const QStringView item : counted.split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype open = item.indexOf(u'(');
            if (open > 0)
                by_count.emplace_back(-item.mid(open + 1).chopped(1).toLong(),
                                      item.left(open).toString());
        }
        std::stable_sort(by_count.begin(), by_count.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList& list = readings[QString::fromUcs4(&code, 1)];
        for (const auto& [count, marked] : by_count)
            add_reading(list, marked);
    });
    read_or_fail(packed_path, u"kMandarin", [&](char32_t code, QStringView marked) {
        QStringList& list = readings[QString::fromUcs4(&code, 1)];
        for (const QStringView reading : marked.split(u' ', Qt::SkipEmptyParts))
            add_reading(list, reading.toString());
    });
    return readings;
}

// Writes the simplified/traditional pair table from OpenCC's character
// tables (as `opencc_dict` writes them as text: a character, a tab and its
// candidates separated by blanks). Each simplified character is paired with
// its first traditional candidate. Since the conversion takes the first
// position at which a character occurs, pairs are then added for each
// traditional character whose first position would lead to another
// simplified form than its own first candidate: appended when the character
// is missing from the traditional string, put in front when that keeps the
// simplified character's own first position right. A simplified character
// that is its own traditional form gets a pair of itself in front, so that a
// pair added for another traditional form does not take it over. Only characters of the
// basic plane are taken, so each character is one position in the strings.
//
// Usage: gb2big5 <STCharacters.txt> <TSCharacters.txt> <gb2big5.ini>

#include "platform/profile.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<QChar, QChar>>;

bool one_unit(QStringView text) {
    return text.size() == 1 && !text.front().isSurrogate();
}

// Each character's first candidate that differs from it, in file order.
Pairs first_candidates(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "gb2big5: cannot read %s\n", path);
        std::exit(1);
    }
    Pairs pairs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2 || !one_unit(fields[0]))
            continue;
        const QString first = fields[1].section(u' ', 0, 0);
        if (one_unit(first))
            pairs.emplace_back(fields[0].front(), first.front());
    }
    return pairs;
}

QHash<QChar, QChar> lookup(const Pairs& pairs) {
    QHash<QChar, QChar> map;
    for (const auto& [from, to] : pairs)
        map.insert(from, to);
    return map;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: gb2big5 <STCharacters.txt> <TSCharacters.txt> <gb2big5.ini>\n");
        return 2;
    }
    const Pairs to_traditional = first_candidates(argv[1]);
    const Pairs to_simplified = first_candidates(argv[2]);
    const QHash<QChar, QChar> traditional_of = lookup(to_traditional);

    Pairs front;
    Pairs table; // (simplified, traditional)
    for (const auto& [simplified, traditional] : to_traditional)
        if (simplified != traditional)
            table.emplace_back(simplified, traditional);
    // The first partner of each traditional character: later pairs are
    // inserted first, so the earliest one stays.
    QHash<QChar, QChar> simplified_of;
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        simplified_of.insert(it->second, it->first);
    const QHash<QChar, QChar> simplified_first = lookup(to_simplified);
    QSet<QChar> in_jt;
    for (const auto& [simplified, traditional] : table)
        in_jt.insert(simplified);
    Pairs back;
    for (const auto& [traditional, simplified] : to_simplified) {
        const auto known = simplified_of.constFind(traditional);
        if (known == simplified_of.constEnd()) {
            if (simplified == traditional)
                continue;
            // A simplified character that is its own traditional form keeps
            // itself: a pair in front says so before this one could.
            if (!in_jt.contains(simplified) &&
                traditional_of.value(simplified, simplified) == simplified &&
                simplified_first.value(simplified, simplified) == simplified)
                front.emplace_back(simplified, simplified);
            in_jt.insert(simplified);
            back.emplace_back(simplified, traditional);
        } else if (*known != simplified &&
                   traditional_of.value(simplified, simplified) == traditional) {
            front.emplace_back(simplified, traditional);
        }
    }
    QString jt;
    QString ft;
    for (const Pairs* part : {&front, &table, &back})
        for (const auto& [simplified, traditional] : *part) {
            jt += simplified;
            ft += traditional;
        }
    const QString output = QString::fromLocal8Bit(argv[3]);
    QFile::remove(output);
    if (write_profile_string(output, QStringLiteral("CODE"), QStringLiteral("JT"), jt) != 1 ||
        write_profile_string(output, QStringLiteral("CODE"), QStringLiteral("FT"), ft) != 1) {
        std::fprintf(stderr, "gb2big5: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("gb2big5: %lld character pairs\n", static_cast<long long>(jt.size()));
    return 0;
}

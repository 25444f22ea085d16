/*
 * Loads a hand-kept table of three tab-separated fields, in file order, and stops the program at
 * the first malformed line.
 */
#include "tools/dictionary/everyday_senses.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

std::vector<everyday_sense> read_everyday_senses(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    std::vector<everyday_sense> senses;
    // Skipped lines are counted too, so the number in the message is the line's place in the file.
    for (int line_number = 1; !file.atEnd(); ++line_number) {
        // Trimming also removes a tab at the end, so a row without a meaning fails the field
        // count.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty() ||
            fields[2].isEmpty()) {
            std::fprintf(stderr, "%s:%d: not word, pinyin and meaning\n", qPrintable(path),
                         line_number);
            std::exit(1);
        }
        senses.push_back({fields[0], fields[1], fields[2]});
    }
    return senses;
}

#include "tools/dictionary/word_list.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

QSet<QString> read_word_list(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QSet<QString> words;
    for (int line_number = 1; !file.atEnd(); ++line_number) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.contains(u' ') || line.contains(u'\t')) {
            std::fprintf(stderr, "%s:%d: not one word\n", qPrintable(path), line_number);
            std::exit(1);
        }
        words.insert(line);
    }
    return words;
}

/*
 * Reads both kinds of list through one line reader, which checks the number of words on a line
 * before handing them over, so the callers can index them without a test. A bad file or line ends
 * the process at once, and no partial list is returned.
 */
#include "tools/dictionary/word_list.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

// The words of each line of the list that is no comment, as `add` takes them.
template <class Add> void read_lines(const QString& path, qsizetype words_a_line, Add add) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    // Skipped lines advance the number too, so the message names the real line of the file.
    for (int line_number = 1; !file.atEnd(); ++line_number) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("[ \t]+")));
        if (words.size() != words_a_line) {
            std::fprintf(stderr, "%s:%d: not %lld words\n", qPrintable(path), line_number,
                         static_cast<long long>(words_a_line));
            std::exit(1);
        }
        add(words);
    }
}

} // namespace

QSet<QString> read_word_list(const QString& path) {
    QSet<QString> words;
    read_lines(path, 1, [&](const QStringList& line) { words.insert(line.front()); });
    return words;
}

QHash<QString, QStringList> read_word_pairs(const QString& path) {
    QHash<QString, QStringList> pairs;
    // Lines "a b" and "a c" give a the list b, c; a repeated line adds its second word again.
    read_lines(path, 2, [&](const QStringList& line) { pairs[line[0]] << line[1]; });
    return pairs;
}

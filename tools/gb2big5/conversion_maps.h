#pragma once

#include <QHash>
#include <QString>
#include <map>

// A phrase or character table, key to conversion; ordered, so that the
// files written from it are the same on every run.
using Table = std::map<QString, QString>;
using CharMap = QHash<QChar, QChar>;

inline QString mapped(QString text, const CharMap& map) {
    for (QChar& c : text)
        c = map.value(c, c);
    return text;
}

// `text` converted as the client converts it: the longest phrase of
// `phrases` at each position, else the character by `characters`.
inline QString converted(const QString& text, const Table& phrases, const CharMap& characters) {
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = text.size() - i;
        for (; length > 1; --length)
            if (const auto phrase = phrases.find(text.mid(i, length));
                phrase != phrases.end() && phrase->second.size() == length) {
                result += phrase->second;
                break;
            }
        if (length <= 1)
            result += characters.value(text[i], text[i]);
        i += length;
    }
    return result;
}

#include "tools/movies/movie_set.h"

namespace movies {
namespace {

bool is_chinese(char32_t code) {
    return QChar::script(code) == QChar::Script_Han;
}

void add_characters(QStringList& characters, const QString& text) {
    for (const char32_t code : text.toUcs4())
        if (is_chinese(code)) {
            const QString character = QString::fromUcs4(&code, 1);
            if (!characters.contains(character))
                characters.append(character);
        }
}

} // namespace

MovieTexts course_texts(const course::Course& course) {
    MovieTexts texts;
    add_characters(texts.characters, start_word);
    for (const course::Material& material : course.materials)
        for (const course::Lesson& lesson : material.lessons) {
            add_characters(texts.characters, lesson.name);
            add_characters(texts.characters, lesson.title.chinese);
            for (const course::Line& line : lesson.lines)
                add_characters(texts.characters, line.chinese);
            for (const course::Word& word : lesson.words) {
                add_characters(texts.characters, word.chinese);
                if (!texts.words.contains(word.chinese))
                    texts.words.append(word.chinese);
            }
        }
    return texts;
}

QString stroke_entry_name(const QString& character) {
    return QStringLiteral("u%1.swf").arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'));
}

QString stroke_index(const QStringList& characters) {
    QString index;
    for (qsizetype i = 0; i < characters.size(); ++i)
        index += QStringLiteral("%1\t%2\t%3\n")
                     .arg(i + 1)
                     .arg(characters[i], stroke_entry_name(characters[i]));
    return index;
}

QString word_index(const QStringList& words) {
    QString index;
    for (qsizetype i = 0; i < words.size(); ++i)
        index += QStringLiteral("%1\t%2\n").arg(i + 1).arg(words[i]);
    QStringList listed = words;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (const char32_t code : words[i].toUcs4()) {
            const QString character = QString::fromUcs4(&code, 1);
            if (!listed.contains(character)) {
                listed.append(character);
                index += QStringLiteral("%1\t%2\n").arg(i + 1).arg(character);
            }
        }
    return index;
}

} // namespace movies

/*
 * Picks the course's words for movies and builds the text indexes that lead from a word or
 * character to its movie. Order carries meaning throughout: a word's place in the list becomes its
 * id, so word_index must get the same list, in the same order, that named the movies.
 */
#include "tools/movies/movie_set.h"

#include "tools/course/lesson_page.h"
#include "tools/movies/word_cutting.h"

namespace movies {
namespace {

// Splits by code point, so a character outside the basic plane stays whole.
QStringList characters_of(const QString& text) {
    QStringList characters;
    for (const char32_t code : text.toUcs4())
        characters.append(QString::fromUcs4(&code, 1));
    return characters;
}

void add_once(QStringList& words, const QString& word) {
    if (!words.contains(word))
        words.append(word);
}

} // namespace

QStringList course_words(const course::Course& course, const QSet<QString>& lexicon) {
    QStringList words;
    // Grows lesson by lesson: a page is cut with the new words of its own and earlier lessons, not
    // of later ones.
    QSet<QString> known = lexicon;
    for (const course::Role& role : course.roles)
        known.insert(role.name);
    // Held back until the loops end, so that all lessons' new words come first.
    QStringList page_words;
    for (const course::Material& material : course.materials)
        for (const course::Lesson& lesson : material.lessons) {
            for (const course::Word& word : lesson.words) {
                add_once(words, word.chinese);
                known.insert(word.chinese);
            }
            const QString page = QString::fromUtf8(course::lesson_page(course, material, lesson));
            page_words += cut_into_words(page, known);
        }
    QStringList alone;
    for (const QString& word : page_words)
        if (word.toUcs4().size() > 1)
            add_once(words, word);
        else
            add_once(alone, word);
    // With 你好 listed, a lone 好 is dropped, while a lone 我 is added.
    const QString all_words = words.join(QString());
    for (const QString& character : alone)
        if (!all_words.contains(character))
            words.append(character);
    return words;
}

QString stroke_entry_name(const QString& character) {
    // At least four digits, padded with zeros: 你 gives u4f60.swf.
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
    // Starts with the words themselves, so a one-character word gets no second row.
    QStringList listed = words;
    const auto add_rows = [&](bool starting_only) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QStringList characters = characters_of(words[i]);
            for (qsizetype c = 0; c < (starting_only ? 1 : characters.size()); ++c)
                if (!listed.contains(characters[c])) {
                    listed.append(characters[c]);
                    index += QStringLiteral("%1\t%2\n").arg(i + 1).arg(characters[c]);
                }
        }
    };
    // Two passes let a starting word win over an earlier one that merely holds the character. For
    // 大学 and 学生 the first gives 大 id 1 and 学 id 2, the second gives 生 id 2. Words must not be
    // empty, as the first pass reads their first character.
    add_rows(true);
    add_rows(false);
    return index;
}

} // namespace movies

/*
 * Turns the text marks of a dictionary table into lookups by row and by character. The constructor
 * does all the reading: marked() splits each cell into its lists, and the results go into the
 * words, the index by row and the map of variant forms. After that of() and standard_forms() just
 * read them. The words hold views into the table's text, so a cut_marks must not outlive its
 * table.
 */
#include "client/texttools/cut_marks.h"

#include "client/app/search_only_mark.h"

namespace {

// The blank-separated words of `self` after the mark `name`, up to the other
// mark.
std::vector<QStringView> marked(QStringView self, QStringView name) {
    const qsizetype from = self.indexOf(name);
    if (from < 0)
        return {};
    QStringView words = self.mid(from + name.size());
    // Each mark found shortens the text further, so it ends at the nearest one, whatever order the
    // cell has them in.
    for (const QStringView other :
         {passed_over_before_mark, passed_over_after_mark, variant_forms_mark, word_class_mark})
        if (const qsizetype end = words.indexOf(other); end >= 0)
            words = words.left(end);
    std::vector<QStringView> found;
    for (const QStringView word : qTokenize(words, u' ', Qt::SkipEmptyParts))
        found.push_back(word);
    return found;
}

} // namespace

cut_marks::cut_marks(const lookup_table& dictionary) {
    const int self = dictionary.column_number(u"self");
    const int phrase = dictionary.column_number(u"chinese_pharse");
    // Without either column everything stays empty: of() gives null for each row and
    // standard_forms() a null string.
    if (self < 0 || phrase < 0)
        return;
    m_word_of_row.assign(size_t(dictionary.row_count()), 0);
    for (long row = 0; row < dictionary.row_count(); ++row) {
        const QStringView mark = dictionary.item(row, self).value_or(QStringView());
        const auto word = dictionary.item(row, phrase);
        if (mark.isEmpty() || !word)
            continue;
        const std::vector<long>& rows = dictionary.rows_of(phrase, *word);
        // The word's first row handles all its rows. With rows 7, 8 and 9, row 7 stores the marks
        // and the other two are skipped, even if their own cells differ.
        if (rows.front() != row)
            continue;
        const std::vector<QStringView> word_class = marked(mark, word_class_mark);
        // Search-only needs the mark to be the whole cell; the other marks may stand together.
        m_words.push_back({mark == search_only_mark, marked(mark, passed_over_before_mark),
                           marked(mark, passed_over_after_mark),
                           word_class.empty() ? QStringView() : word_class.front()});
        // The size after push_back is the place plus one, so the first word gets 1 and 0 stays
        // free for "no marks".
        for (const long of_word : rows)
            m_word_of_row[size_t(of_word)] = std::uint32_t(m_words.size());
        for (const QStringView pair : marked(mark, variant_forms_mark))
            if (pair.size() == 2)
                m_standard_form.insert(pair[0].unicode(), pair[1].unicode());
    }
}

QString cut_marks::standard_forms(QStringView text) const {
    QString standard;
    if (m_standard_form.isEmpty())
        return standard;
    for (qsizetype at = 0; at < text.size(); ++at)
        if (const auto found = m_standard_form.constFind(text[at].unicode());
            found != m_standard_form.cend()) {
            // The copy is made at the first variant found, so text without one costs no
            // allocation. One unit replaces one, so `at` fits both strings.
            if (standard.isNull())
                standard = text.toString();
            standard[at] = QChar(*found);
        }
    return standard;
}

const cut_marks::word* cut_marks::of(long row) const {
    if (row < 0 || size_t(row) >= m_word_of_row.size() || m_word_of_row[size_t(row)] == 0)
        return nullptr;
    return &m_words[m_word_of_row[size_t(row)] - 1];
}

const cut_marks& marks_of(const lookup_table& dictionary) {
    return dictionary.derived<cut_marks>();
}

bool first_meaning_is_verb(QStringView meanings) {
    // The blank after "to" matters: "/to eat/" matches, "/tomato/" does not, nor does "/(bound
    // form) to walk/", which starts with a note.
    return meanings.startsWith(u"/to ");
}

bool is_verb(QStringView word_class, QStringView meanings) {
    return word_class == verb_class || word_class == character_verb_class ||
           first_meaning_is_verb(meanings);
}

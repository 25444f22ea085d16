#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The phrase table beside the character table (gb2big5phrase.txt): under
// "[JT]" simplified phrases with their traditional forms, under "[FT]" the
// way back, one "phrase<TAB>conversion" a line. A phrase converts as a whole
// where the characters alone would go wrong (头发 to 頭髮, 发展 to 發展).
// Under "[FT after verbs]", a phrase a line, phrases that give way right
// after a verb of "[FT verbs]" (a character a line), where a word of "[FT
// words]" (a word a line) starts inside them and goes on past their end and
// no such word overlaps that one in turn: the characters convert alone
// there (著 of 著名 is 着 in 記著名言, 记着 名言), and the phrase stands in
// 採訪著名作家.
class conversion_phrases {
  public:
    enum class direction { to_traditional, to_simplified };

    // The table of the file at `path`, read once for as long as the file
    // stays the same and shared by every caller; empty when it is missing.
    static std::shared_ptr<const conversion_phrases> of_file(const QString& path);

    // The length of the longest phrase of `text` starting at `from`, whose
    // conversion `conversion` then holds; 0 when no phrase starts there.
    qsizetype longest_at(direction way, QStringView text, qsizetype from,
                         QStringView& conversion) const;

  private:
    explicit conversion_phrases(QString text);

    struct side {
        std::unordered_map<std::u16string_view, std::u16string_view> phrases;
        // The length of the longest phrase starting with each character.
        std::vector<unsigned char> longest = std::vector<unsigned char>(0x10000, 0);
        std::unordered_set<std::u16string_view> after_verbs;
        std::unordered_set<char16_t> verbs;
        std::unordered_set<std::u16string_view> words;
        qsizetype longest_word = 0;

        // Whether a word starts inside the `length` characters of `text`
        // at `at`, after the first, and goes on past their end; with
        // `alone`, one that no word overlaps in turn.
        bool overlapped(QStringView text, qsizetype at, qsizetype length, bool alone) const;
    };

    const QString m_text; // the file, into which the phrases point
    side m_sides[2];
};

#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// The phrase table beside the character table (gb2big5phrase.txt): under
// "[JT]" simplified phrases with their traditional forms, under "[FT]" the
// way back, one "phrase<TAB>conversion" a line. A phrase converts as a whole
// where the characters alone would go wrong (头发 to 頭髮, 发展 to 發展).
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
    };

    const QString m_text; // the file, into which the phrases point
    side m_sides[2];
};

#pragma once

#include <QString>
#include <vector>

// jieba's word list (dict.txt of python3-jieba: "word count part-of-speech"
// a line, in simplified text): each word's count, and the summed counts of
// the words that start or end with a text, as a unigram model of which of
// two readings of overlapping words a text more likely means.
class word_counts {
  public:
    struct word {
        QString text;
        long count = 0;
        bool verb = false;                // a part of speech starting with "v" (v, vn, vd ...)
        bool preposition = false;         // "p"
        bool noun = false;                // "n", no name
        bool person_name = false;         // "nr", which jieba also gives kin: 小叔
        bool pronoun = false;             // "r"
        bool aspect_particle = false;     // "uz", "ul", "ug": 着, 了, 过
        bool numeral = false;             // "m"
        bool adjective = false;           // a part of speech starting with "a" (a, ad, an ...)
        bool adverb = false;              // "d", or "zg", which jieba gives 很 and 较
        bool complement_particle = false; // "ud": 得
        bool possessive_particle = false; // "uj": 的
        bool localizer = false;           // "f": 上, 里, 中
        bool time_word = false;           // "t": 将来, 刚才
    };

    // Ends the program with a message when the file cannot be read.
    explicit word_counts(const QString& path);

    const std::vector<word>& words() const { return m_words; }
    long count(const QString& text) const; // 0 for a word the list lacks
    long starting(const QString& text) const;
    long ending(const QString& text) const;
    // The words ending with `text` that are not verbs.
    long ending_non_verbs(const QString& text) const;

  private:
    // The words sorted by a key (the word, or the word reversed), with the
    // running sums of their counts, all and verbs', so that the words sharing
    // a key's start are one range.
    struct sorted_keys {
        std::vector<QString> keys;
        std::vector<long> sums{0};
        std::vector<long> verb_sums{0};
        std::pair<long, long> of_start(const QString& start) const; // all, verbs
    };

    std::vector<word> m_words;
    sorted_keys m_forward;
    sorted_keys m_backward;
};

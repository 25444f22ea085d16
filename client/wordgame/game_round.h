#pragma once

#include "platform/core/data_table.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// The word list of the game: one row per new word of the lesson, in the
// columns of the lesson's new-words file.
platform::DataTable new_word_list();

// One question of a round, as the board shows it.
struct game_question {
    long m_rowid = 0; // the word's row in the word list
    QString m_tu;     // the prompt
    QString m_zqda;   // the name of the candidate column that holds the right answer
    std::array<QString, 5> candidates; // m_a to m_e; those past the round's count are empty
    QString m_wav;   // the word's sound, relative to the lesson folder; empty for none
    long m_sort = 0; // the random key the round is shuffled by
};

// The settings of a round: candidates per question (1 to 5) and test type
// (1 pinyin, 2 translation, 3 mixed). Values out of range give 5 and 3.
struct round_settings {
    int m_daannum = 5;
    int m_testtype = 3;
};
round_settings clamp_round_settings(int m_num, int m_type);

// A random whole number from 1 to its argument.
using game_random = std::function<int(int)>;

// The fewest words a round is built from.
constexpr long round_min_words = 5;

// Builds the questions of one round from the word list: one per word whose
// prompt and right answer are not empty, each with `m_daannum` candidates
// drawn from the words, then shuffled by their random keys. Values go into
// the questions as they are, whatever characters they hold. `ml_timu` are
// the three prompt templates, "%1" standing for the prompt's value.
class round_builder {
  public:
    round_builder(const platform::DataTable& words, const std::array<QString, 3>& ml_timu,
                  game_random random);

    std::vector<game_question> build(const round_settings& settings);

    // The prompt of word `row` for question type `mtype` (1 pinyin, 2
    // translation); sets the right answer, the sound and the kind of the
    // candidates (1 pinyin, 2 word, 3 translation). Empty for another type.
    QString f_createtm(int mtype, long row, QString& rzqdaan, QString& m_soundfile, int& m_xzdanum);
    // A value of kind `m_type` of a random word that differs from the right
    // answer and from every candidate slot; empty after 500 draws without one.
    QString getvalue(int m_type, const QString& baichu_value);

  private:
    const platform::DataTable& words_;
    const std::array<QString, 3> ml_timu_;
    game_random random_;
    std::array<QString, 5> m_tempdaan;
};

/*
 * Builds rounds from a small word list with a seeded random engine and checks what holds for any
 * draw, not one fixed outcome. The local build helper makes a fresh engine and builder for each
 * round, so no candidates or random state pass from one round to the next. check_question compares
 * a question with the table row it names, and the tests around it vary the seed, candidate count,
 * test type and list contents.
 */
#include "client/wordgame/game_round.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

const std::array<QString, 3> question_templates = {"pinyin of %1", "word for %1", "meaning of %1"};

// Lines are tab-separated in the column order of new_word_list: the fourth field is m_version and
// the seventh m_wav.
platform::DataTable words(const QString& lines) {
    platform::DataTable table = new_word_list();
    table.import_text(lines);
    return table;
}

// Eight words; 是 and 事 share their pinyin.
const QString eight_words = "你好\tnǐ hǎo\tphrase\thello\t\t\tw1.wav\n"
                            "叫\tjiào\tverb\tto be called\t\t\tw2.wav\n"
                            "什么\tshénme\tpronoun\twhat\t\t\tw3.wav\n"
                            "名字\tmíngzi\tnoun\tname\t\t\tw4.wav\n"
                            "是\tshì\tverb\tto be\t\t\tw5.wav\n"
                            "事\tshì\tnoun\tmatter\t\t\tw6.wav\n"
                            "高兴\tgāoxìng\tadjective\tglad\t\t\tw7.wav\n"
                            "再见\tzàijiàn\tphrase\tgoodbye\t\t\tw8.wav\n";

std::vector<game_question> build(const platform::DataTable& table, round_settings settings,
                                 unsigned seed) {
    std::mt19937 engine(seed);
    // The engine is captured by reference, so successive draws advance the same sequence.
    return round_builder(table, question_templates,
                         [&](int n) { return std::uniform_int_distribution<int>(1, n)(engine); })
        .build(settings);
}

// Turns a column name into an index: "m_c" has 'c' at position 2, and 'c' - 'a' is 2.
int column_of(const QString& name) {
    return name.at(2).unicode() - 'a';
}

TEST(RoundSettings, OutOfRangeValuesFallBackToFiveCandidatesAndTheMixedTest) {
    const struct {
        int num, type, want_num, want_type;
    } cases[] = {{0, 0, 5, 3}, {6, 4, 5, 3}, {-3, 9, 5, 3}, {1, 1, 1, 1}, {3, 2, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << ", " << c.type);
        const round_settings s = clamp_round_settings(c.num, c.type);
        EXPECT_EQ(s.m_daannum, c.want_num);
        EXPECT_EQ(s.m_testtype, c.want_type);
    }
}

TEST(RoundBuilding, RefusesAWordListOfFourWords) {
    // Sections 0 to 3 are the first four lines, one word short of round_min_words.
    const platform::DataTable four = words(eight_words.section('\n', 0, 3));
    ASSERT_EQ(four.row_count(), 4);
    EXPECT_TRUE(build(four, {1, 1}, 1).empty());
}

// A question of a round with `num` candidates and test type `type`: the
// right answer in the named column, no candidate twice, nothing past the
// round's count, and the prompt and sound of the test type.
void check_question(const platform::DataTable& table, const game_question& q, int num, int type) {
    const int right = column_of(q.m_zqda);
    // Stops the check of this question before `right` is used as an index.
    ASSERT_LT(right, num);
    std::set<QString> seen;
    for (int i = 0; i < 5; ++i) {
        const QString& c = q.candidates[i];
        EXPECT_TRUE(i < num || c.isEmpty());
        // Empty places may repeat, since getvalue returns an empty text when it finds nothing;
        // only filled ones must differ.
        EXPECT_TRUE(c.isEmpty() || seen.insert(c).second) << c.toStdString();
    }
    const QString word = table.text(q.m_rowid, "m_word");
    const QString pinyin = table.text(q.m_rowid, "m_pinyin");
    const QString meaning = table.text(q.m_rowid, "m_version");
    const QString& answer = q.candidates[right];
    // Both test types use the "word for" prompt, so the quoted value has to tell a pinyin question
    // from a translation question.
    const bool pinyin_question = q.m_tu == "pinyin of " + word || q.m_tu == "word for " + pinyin;
    if (q.m_tu.startsWith("pinyin of")) {
        EXPECT_EQ(q.m_tu, "pinyin of " + word);
        EXPECT_EQ(answer, pinyin);
    } else if (q.m_tu.startsWith("meaning of")) {
        EXPECT_EQ(q.m_tu, "meaning of " + word);
        EXPECT_EQ(answer, meaning);
    } else {
        EXPECT_TRUE(q.m_tu == "word for " + pinyin || q.m_tu == "word for " + meaning);
        EXPECT_EQ(answer, word);
    }
    // Each line binds one test type only; the mixed type 3 passes both.
    EXPECT_TRUE(type != 1 || pinyin_question);
    EXPECT_TRUE(type != 2 || !pinyin_question);
    EXPECT_EQ(q.m_wav, pinyin_question ? table.text(q.m_rowid, "m_wav") : QString());
}

// Every seed and setting: one question per word, in the order of the keys.
TEST(RoundBuilding, GivesEachWordAQuestionWithDistinctCandidatesAndTheRightAnswer) {
    const platform::DataTable table = words(eight_words);
    for (unsigned seed = 1; seed <= 20; ++seed)
        for (int num = 1; num <= 5; ++num)
            for (int type = 1; type <= 3; ++type) {
                SCOPED_TRACE(testing::Message() << seed << " " << num << " " << type);
                const auto questions = build(table, {num, type}, seed);
                // All eight words have a prompt and an answer for either type, so none may be left
                // out.
                ASSERT_EQ(questions.size(), 8u);
                std::set<long> rows;
                // Keys start at 1, so 0 lies below the first one.
                long last_sort = 0;
                for (const game_question& q : questions) {
                    rows.insert(q.m_rowid);
                    EXPECT_GE(q.m_sort, last_sort);
                    last_sort = q.m_sort;
                    check_question(table, q, num, type);
                }
                // Together with the count of eight, this shows that no word is asked twice.
                EXPECT_EQ(rows.size(), 8u);
            }
}

TEST(RoundBuilding, NeverOffersAnotherWordWithTheSamePinyin) {
    const platform::DataTable table = words(eight_words);
    // Counts the questions that matter, so the test cannot pass without having met one.
    int asked = 0;
    for (unsigned seed = 1; seed <= 40; ++seed)
        for (const game_question& q : build(table, {5, 1}, seed))
            if (q.m_tu == "pinyin of 是" || q.m_tu == "pinyin of 事") {
                ++asked;
                // Repeats are refused by value and not by row: for 是 the row of 事 offers the same
                // "shì" and must not appear beside the answer.
                EXPECT_EQ(std::count(q.candidates.begin(), q.candidates.end(), "shì"), 1);
            }
    EXPECT_GT(asked, 0);
}

TEST(RoundBuilding, LeavesOutWordsWithoutPromptOrAnswerAndKeepsValuesWhole) {
    // Row 2 has no translation, so a translation test cannot ask about it.
    platform::DataTable table = words(eight_words);
    // The row drops out whichever way the question is asked: the translation is either the value
    // in the prompt or the answer.
    table.set_item(2, "m_version", std::nullopt);
    // Set directly in the table, because a tab inside an imported line would separate columns.
    table.set_item(3, "m_word", QStringLiteral("say \"what\"\tnow"));
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const auto questions = build(table, {3, 2}, seed);
        ASSERT_EQ(questions.size(), 7u);
        for (const game_question& q : questions) {
            EXPECT_NE(q.m_rowid, 2);
            // The value is in the prompt or in the answer, depending on the direction drawn, and
            // must arrive there with its quotes and tab.
            EXPECT_TRUE(q.m_rowid != 3 || q.m_tu == "meaning of say \"what\"\tnow" ||
                        q.candidates[column_of(q.m_zqda)] == "say \"what\"\tnow");
        }
    }
}

// With five words there are at most four wrong values for five places, so a search can run through
// all its draws and leave a place empty. The test therefore asks only for five questions, each
// with its right answer present.
TEST(RoundBuilding, CompletesFromExactlyFiveWordsWithFiveCandidates) {
    const platform::DataTable table = words(eight_words.section('\n', 0, 4));
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const auto questions = build(table, {5, 1}, seed);
        EXPECT_EQ(questions.size(), 5u);
        for (const game_question& q : questions)
            EXPECT_FALSE(q.candidates[column_of(q.m_zqda)].isEmpty());
    }
}

// Holds because the builder takes all its chance from the function it is given.
TEST(RoundBuilding, IsTheSameForTheSameSeed) {
    const platform::DataTable table = words(eight_words);
    const auto first = build(table, {4, 3}, 7);
    const auto second = build(table, {4, 3}, 7);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].m_tu, second[i].m_tu);
        EXPECT_EQ(first[i].candidates, second[i].candidates);
    }
}

} // namespace

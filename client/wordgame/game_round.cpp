/*
 * Turns a word list into a shuffled round of questions. For each row, build gets the prompt, right
 * answer, sound and candidate kind from f_createtm, fills the candidate places through getvalue
 * and then puts the answer over one of them. The places live in m_tempdaan, which getvalue reads
 * to refuse repeats while build is still filling it. Chance enters only through random_, so the
 * order of the draws decides the round.
 */
#include "client/wordgame/game_round.h"

#include "client/app/string_tools.h"

#include <algorithm>

namespace {

constexpr std::array<const char*, 5> candidate_columns = {"m_a", "m_b", "m_c", "m_d", "m_e"};

// The word list's column for a kind of candidate.
QString kind_column(int kind) {
    switch (kind) {
    case 1:
        return QStringLiteral("m_pinyin");
    case 2:
        return QStringLiteral("m_word");
    default:
        return QStringLiteral("m_version");
    }
}

} // namespace

platform::DataTable new_word_list() {
    return platform::DataTable(
        {"m_word", "m_pinyin", "m_cixing", "m_version", "m_flash", "m_ybflash", "m_wav"});
}

round_settings clamp_round_settings(int m_num, int m_type) {
    return {m_num < 1 || m_num > 5 ? 5 : m_num, m_type < 1 || m_type > 3 ? 3 : m_type};
}

round_builder::round_builder(const platform::DataTable& words,
                             const std::array<QString, 3>& ml_timu, game_random random)
    : words_(words), ml_timu_(ml_timu), random_(std::move(random)) {}

std::vector<game_question> round_builder::build(const round_settings& settings) {
    const long row = words_.row_count();
    std::vector<game_question> questions;
    if (row < round_min_words)
        return questions;
    // Empties the places past m_daannum too, which the loop below never writes.
    m_tempdaan.fill(QString());
    for (long i = 1; i <= row; ++i) {
        QString answer, sound;
        int kind = 0;
        // The mixed test draws its type anew for each word.
        const int type = settings.m_testtype == 3 ? random_(2) : settings.m_testtype;
        const QString prompt = f_createtm(type, i, answer, sound, kind);
        // A question without a prompt asks nothing, and one without a right
        // answer could never be answered, since empty places are not picked.
        if (prompt.isEmpty() || answer.isEmpty())
            continue;
        // A place keeps the previous question's candidate until it is overwritten, and getvalue
        // refuses that value as well.
        for (int j = 0; j < settings.m_daannum; ++j)
            m_tempdaan[j] = getvalue(kind, answer);
        // The draw starts at 1, so k = 3 puts the answer at index 2, column m_c. It replaces a
        // wrong candidate, and the other places cannot hold it because getvalue was told to avoid
        // it.
        const int k = random_(settings.m_daannum);
        m_tempdaan[k - 1] = answer;
        questions.push_back({i, prompt, candidate_columns[k - 1], m_tempdaan, sound, random_(row)});
    }
    // Keys can repeat; questions with equal keys stay in word list order.
    std::stable_sort(
        questions.begin(), questions.end(),
        [](const game_question& a, const game_question& b) { return a.m_sort < b.m_sort; });
    return questions;
}

QString round_builder::f_createtm(int mtype, long row, QString& rzqdaan, QString& m_soundfile,
                                  int& m_xzdanum) {
    m_soundfile.clear();
    if (mtype != 1 && mtype != 2)
        return QString();
    if (mtype == 1)
        m_soundfile = words_.text(row, "m_wav");
    // Which way round the question asks: for the word's pinyin or
    // translation, or for the word from either of them.
    const bool asks_for_word = random_(2) == 2;
    const QString other = mtype == 1 ? QStringLiteral("m_pinyin") : QStringLiteral("m_version");
    const std::optional<QString> value =
        words_.item(row, asks_for_word ? other : QStringLiteral("m_word"));
    if (asks_for_word) {
        rzqdaan = words_.text(row, "m_word");
        m_xzdanum = 2;
    } else {
        rzqdaan = words_.text(row, other);
        m_xzdanum = mtype == 1 ? 1 : 3;
    }
    // A null value gives an empty prompt, which makes build skip the word although the answer and
    // kind are already set.
    if (!value)
        return QString();
    // Template 1 serves both types when the word is asked for; 0 asks for pinyin and 2 for the
    // translation.
    const QString& pattern = ml_timu_[asks_for_word ? 1 : (mtype == 1 ? 0 : 2)];
    return string_replace(pattern, QStringLiteral("%1"), *value);
}

QString round_builder::getvalue(int m_type, const QString& baichu_value) {
    const long rows = words_.row_count();
    // The limit ends the search when the list has too few different values. Null and refused draws
    // count towards it.
    for (int attempt = 1; attempt <= 500; ++attempt) {
        const std::optional<QString> v =
            words_.item(random_(static_cast<int>(rows)), kind_column(m_type));
        if (v && *v != baichu_value &&
            std::find(m_tempdaan.begin(), m_tempdaan.end(), *v) == m_tempdaan.end())
            return *v;
    }
    return QString();
}

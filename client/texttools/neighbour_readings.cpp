#include "client/texttools/neighbour_readings.h"

#include "client/app/search_only_mark.h"
#include "client/texttools/cut_marks.h"

#include <algorithm>
#include <iterator>

namespace {

// A character whose reading its neighbour's class decides, as a reader
// tells the word's two senses apart by what stands beside it.
// The classes are those of the words right before and after it; an empty
// one asks nothing.
struct neighbour_rule {
    QStringView character; // simplified
    QStringView reading;
    QStringView before;
    QStringView after;
    QStringView not_after;
};

// What a rule names for a verb of either class, of one character or more.
constexpr QStringView any_verb = u"any verb";
// What a rule names after a character for its double followed by an aspect
// particle: a doubled adjective takes none (长长的), so the first is a verb
// and its double the complement (长长|了).
constexpr QStringView double_then_particle = u"double then particle";
// What a rule names for a number written in digits (10, 0.5).
constexpr QStringView number_in_digits = u"number in digits";
// What a rule names for a noun of one character, the object that a verb of
// literary style takes (率|军).
constexpr QStringView character_noun = u"character noun";
// What a rule names for a word of the dictionary that jieba gives no class.
constexpr QStringView unclassed_word = u"unclassed word";
// What a rule names for what a copula says a thing is, not for whom a thing
// is done: no pronoun and no verb up to the clause's end (颜色|为|红色,
// 值|为|空; not 为|用户|提供, 为|他), or a clause's last word that is neither
// a noun nor a pronoun nor a numeral (结果|为|真, 标记|为|丢弃).
constexpr QStringView copula_complement = u"copula complement";
// What a rule names for a pronoun whose meanings name a person and no thing
// (他, 我们; not 它, 这样), which is also a pronoun to every rule.
constexpr QStringView person_pronoun = u"pronoun of a person";
// What a rule names for a noun, a person's name (or kin: jieba counts them
// as names), or a word of one character that is an adjective or a verb:
// what a suffix may end (壳|子, 浮|子, 小叔|子).
constexpr QStringView noun_or_character = u"noun or character";
// What a rule names for what follows a noun's suffix, not the start of a
// compound (子|串, 子|网): the clause's end, an aspect particle, an adverb of
// degree, 的, a word of place, a verb that takes an aspect particle, or a
// verb that jieba counts as one of more than one character or with 为
// (浮|子|动|了, 壳|子|打开|了, 小叔|子|很|好, 壳|子|里, 壳|子|掉|了).
constexpr QStringView after_suffix = u"after suffix";

constexpr neighbour_rule rules[] = {
    // Before a number, 为 is the copula "is" (长|为|10|厘米, 值|为|0); but
    // after a person it is "for", someone doing something for a number of
    // others (他|为|10|个|孩子, not 它|为|0).
    {u"为", u"wei4", person_pronoun, number_in_digits, {}},
    {u"为", u"wei2", {}, number_in_digits, {}},
    // After a noun, 为 is "is" where what follows says what the noun is
    // (颜色|为|红色, 结果|为|真), else "for" (系统|为|用户|提供).
    {u"为", u"wei2", noun_class, copula_complement, {}},
    // After a verb, 为 is its complement "as, into", not "for"; but before a
    // pronoun it names whom the verb is for (使用|为|每个).
    {u"为", u"wei2", verb_class, {}, pronoun_class},
    // Before a verb, 重 is "again", not "heavy" (重|回到, 重|写).
    {u"重", u"chong2", {}, any_verb, {}},
    // Before a verb, 弹 is the verb "spring, pluck", not "bullet"; but not
    // every verb of one character tells (雪|弹|怪, a name).
    {u"弹", u"tan2", {}, verb_class, {}},
    // Before a noun, 行 is "row, line", not "walk".
    {u"行", u"hang2", {}, noun_class, {}},
    // Before a noun of one character, 率 is the verb "lead" (率|军, 将军|率|兵),
    // not the "rate" that ends a word (压缩|率, 比特|率|模式).
    {u"率", u"shuai4", {}, character_noun, {}},
    // After a pronoun, 子 is the neutral suffix (这样子, 那样子); before a
    // noun it is "sub-" (子组件). After a noun it may be either (壳子,
    // 通配符子串): what follows tells, a compound (子串, 子网) or not.
    {u"子", u"zi0", pronoun_class, {}, noun_class},
    {u"子", u"zi0", noun_or_character, after_suffix, {}},
    // After an adverb of degree, 长 is "long" whatever follows (太|长|在); else
    // before an adjective or a preposition of place or time it is the verb
    // "grow" with its complement (长|高, 长|在|树上), but not before 为 or 被
    // (长|为|10|厘米, 太|长|被|截断).
    {u"长", u"chang2", degree_adverb_class, {}, {}},
    {u"长", u"zhang3", {}, adjective_class, {}},
    {u"长", u"zhang3", {}, place_preposition_class, {}},
    // Before 得 it is the verb, "grow" or "look" (长|得|很|高, 长|得|像).
    {u"长", u"zhang3", {}, complement_particle_class, {}},
    {u"长", u"zhang3", {}, double_then_particle, {}},
};

bool is_of(QStringView word_class, QStringView named) {
    return word_class == named || (named == pronoun_class && word_class == person_pronoun) ||
           (named == any_verb &&
            (word_class == verb_class || word_class == character_verb_class)) ||
           (named == noun_or_character &&
            (word_class == noun_class || word_class == adjective_class ||
             word_class == character_verb_class || word_class == person_name_class));
}

// Whether the meanings of a word name a person and no thing ("I; me; my",
// not "it" nor "his; her; its").
bool names_a_person(QStringView meanings) {
    constexpr QStringView persons[] = {u"I",   u"me", u"you", u"he",   u"him",
                                       u"she", u"we", u"us",  u"they", u"them"};
    bool person = false;
    for (qsizetype from = 0; from < meanings.size();) {
        qsizetype to = from;
        while (to < meanings.size() && meanings[to].isLetter())
            ++to;
        const QStringView word = meanings.mid(from, to - from);
        if (word == u"it" || word == u"its")
            return false;
        person =
            person || std::find(std::begin(persons), std::end(persons), word) != std::end(persons);
        from = to + 1;
    }
    return person;
}

QStringView class_of(QStringView txt, const text_piece& word, const lookup_table& dictionary) {
    if (word.rows.empty())
        return txt[word.from].isDigit() ? number_in_digits : QStringView();
    const cut_marks::word* marks = marks_of(dictionary).of(word.rows.front());
    if (marks && marks->word_class == pronoun_class &&
        names_a_person(
            dictionary.item(word.rows.front(), u"english_pharse").value_or(QStringView())))
        return person_pronoun;
    if (marks && !marks->word_class.isEmpty())
        return marks->word_class;
    return unclassed_word;
}

// Whether the clause ends before `word`: at a mark, not at Latin text.
bool ends_clause(QStringView txt, const text_piece& word) {
    return word.rows.empty() && (txt[word.from].isPunct() || txt[word.from].isSpace());
}

// Whether `word` is a verb by its class or its first meaning (更新, "to
// update").
bool is_verb_piece(QStringView txt, const text_piece& word, const lookup_table& dictionary) {
    return !word.rows.empty() &&
           is_verb(class_of(txt, word, dictionary),
                   dictionary.item(word.rows.front(), u"english_pharse").value_or(QStringView()));
}

// Whether `word` is 已 or 未, after which a verb is a state (已|读, 未|定义).
bool after_state_adverb(QStringView txt, const text_piece& word) {
    const QStringView text = txt.mid(word.from, word.length);
    return text == u"已" || text == u"未";
}

// Whether a mark that ends a clause or a sentence stands at `word`: not a
// blank, a quote or a sign inside Latin text ("%s.%s", "10.x.", which
// `ends_clause` takes for ends).
bool ends_sentence_part(QStringView txt, const text_piece& word) {
    if (!word.rows.empty())
        return false;
    const qsizetype next = word.from + 1;
    const auto in_latin = [&] {
        return next < txt.size() && ((txt[next].isLetterOrNumber() && txt[next].unicode() < 0x80) ||
                                     QStringView(u"%\"'").contains(txt[next]));
    };
    return QStringView(u"，。；：！？、").contains(txt[word.from]) ||
           (QStringView(u",.;:!?").contains(txt[word.from]) && !in_latin());
}

} // namespace

QStringView reading_beside_neighbours(QStringView txt, const std::vector<text_piece>& words,
                                      size_t at, const lookup_table& dictionary) {
    if (words[at].rows.empty())
        return {};
    const auto character = dictionary.item(words[at].rows.front(), u"chinese_pharse");
    if (!character || std::none_of(std::begin(rules), std::end(rules),
                                   [&](const auto& rule) { return *character == rule.character; }))
        return {};
    QStringView before = at > 0 ? class_of(txt, words[at - 1], dictionary) : QStringView();
    // A person after a verb is its object, whom what follows is said of
    // (识别|它们|为|16450|类型), not one who does something for others.
    if (before == person_pronoun && at > 1 &&
        is_of(class_of(txt, words[at - 2], dictionary), any_verb))
        before = pronoun_class;
    // A character doubled is one adjective (长长的): its double is no neighbour.
    const bool doubled =
        at + 1 < words.size() && !words[at + 1].rows.empty() &&
        dictionary.item(words[at + 1].rows.front(), u"chinese_pharse") == character;
    const auto class_after = [&](size_t next) {
        return next < words.size() ? class_of(txt, words[next], dictionary) : QStringView();
    };
    const QStringView after = !doubled                                       ? class_after(at + 1)
                              : class_after(at + 2) == aspect_particle_class ? double_then_particle
                                                                             : QStringView();
    const auto is_after = [&](QStringView named) {
        if (named == after_suffix)
            return at + 1 >= words.size() || ends_clause(txt, words[at + 1]) ||
                   after == aspect_particle_class || after == verb_class ||
                   after == degree_adverb_class || after == possessive_particle_class ||
                   after == localizer_class ||
                   (is_verb_piece(txt, words[at + 1], dictionary) &&
                    class_after(at + 2) == aspect_particle_class);
        if (named == character_noun)
            return after == noun_class &&
                   words[at + 1].length == character_length(txt, words[at + 1].from);
        if (named != copula_complement)
            return is_of(after, named);
        if (after.isEmpty() || is_of(after, pronoun_class))
            return false;
        if ((at + 2 >= words.size() || ends_clause(txt, words[at + 2])) &&
            after != number_in_digits && after != noun_class && after != numeral_class)
            return true;
        for (size_t next = at + 1; next < words.size() && !ends_sentence_part(txt, words[next]);
             ++next)
            if (is_verb_piece(txt, words[next], dictionary) &&
                !after_state_adverb(txt, words[next - 1]))
                return false;
        return true;
    };
    for (const neighbour_rule& rule : rules)
        if (*character == rule.character && (rule.before.isEmpty() || is_of(before, rule.before)) &&
            (rule.after.isEmpty() || is_after(rule.after)) &&
            (rule.not_after.isEmpty() || !is_of(after, rule.not_after)))
            return rule.reading;
    return {};
}

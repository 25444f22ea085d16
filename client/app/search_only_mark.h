#pragma once

#include <QStringView>

// What the dictionary's column `self` holds for a word that running text
// almost never means where its characters stand (中的 in 文件中的): the
// dictionary search finds it, the text tools do not cut it from a text.
inline constexpr QStringView search_only_mark = u"search only";

// What the column `self` of a word starts with, followed by words and a
// blank before each, where running text means far more often a word that
// starts inside it and goes on past its end (不支 before 支持): the text
// tools pass over the word where one of those follows, so that 不支持 is
// cut 不|支持; elsewhere, and in the search, it is a word as any other.
inline constexpr QStringView passed_over_before_mark = u"passed over before";

// What follows in the column `self`, after the words of
// `passed_over_before_mark` where it has those, with characters and a blank
// before each: right after one of them the text tools pass over the word,
// as running text reads that character and the word's first as one word the
// dictionary lacks (两个人 is cut 两|个|人, not 两|个人).
inline constexpr QStringView passed_over_after_mark = u"passed over after";

// What follows in the column `self` of a character, after the words of the
// marks above where it has those, with pairs of two characters and a blank
// before each: a variant form that traditional text writes and the
// dictionary's traditional form of the same word (恒恆, 裏裡), so that the
// traditional cut finds 恒星 as 恆星.
inline constexpr QStringView variant_forms_mark = u"variant forms";

// What follows in the column `self`, after the cut's marks, with the word's
// class (`verb_class`, `character_verb_class`, `noun_class`,
// `person_name_class`, `pronoun_class`, `aspect_particle_class`, `numeral_class`; for a word of
// one character also `adjective_class`, `place_preposition_class`,
// `degree_adverb_class`, `complement_particle_class`,
// `possessive_particle_class`, `localizer_class`, `adverb_class`) or a word
// of time (`time_class`) as jieba's word list counts it: the pinyin tool
// reads a lone character beside the word by it (为 after a verb reads wéi, 长
// before an adjective zhǎng), and the cut asks it of a character that starts
// a word (着重点, 一哥们).
inline constexpr QStringView word_class_mark = u"word class";
inline constexpr QStringView verb_class = u"verb";
// A verb of one character that jieba does not count with 为 as a verb: 为
// after it is "for" (要|为), yet it is a verb to what stands before it
// (重|写).
inline constexpr QStringView character_verb_class = u"character-verb";
inline constexpr QStringView noun_class = u"noun";
// A person's name or, as jieba counts them, kin (小叔, 小姨).
inline constexpr QStringView person_name_class = u"person-name";
// An aspect particle (着, 了, 过), which ends a word only after a verb.
inline constexpr QStringView aspect_particle_class = u"aspect-particle";
// A numeral or a measure (一, 多, 两), which counts what follows it.
inline constexpr QStringView numeral_class = u"numeral";
inline constexpr QStringView pronoun_class = u"pronoun";
inline constexpr QStringView adjective_class = u"adjective";
// A preposition of place or time (在, 于), not one of 为 or 被.
inline constexpr QStringView place_preposition_class = u"place-preposition";
// An adverb of degree (太, 很, 最), which goes before adjectives.
inline constexpr QStringView degree_adverb_class = u"degree-adverb";
// Another adverb (将, 先, 未), which goes before verbs.
inline constexpr QStringView adverb_class = u"adverb";
// A word of time (将来, 刚才, 先后).
inline constexpr QStringView time_class = u"time";
// The particle 得, which sets a verb's complement of degree or result after
// it (长|得|很|高).
inline constexpr QStringView complement_particle_class = u"complement-particle";
// The particle 的, which ends what owns or describes the word after it.
inline constexpr QStringView possessive_particle_class = u"possessive-particle";
// A word of place after a noun (上, 里, 中: 壳子|里).
inline constexpr QStringView localizer_class = u"localizer";

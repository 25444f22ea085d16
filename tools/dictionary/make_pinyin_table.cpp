// Writes the pinyin table: one UTF-8 line per reading with the fields word,
// pinyin1 (with tone marks, as the pinyin tool shows it) and pinyin2
// (numbered). Single characters take every Mandarin reading of the Unicode
// Han Database and the other readings CC-CEDICT gives them; words take their
// CC-CEDICT readings, in simplified and in traditional form. A word's
// readings come in the order of its characters' customary readings, the
// most frequent in running text first (`reading_place`). The words of the
// reviewed list search_only_words.txt, which running text almost never means
// where their characters stand, are left out: the pinyin tool reads the
// words of the translation's cut (`readings_of_text`), which never takes
// them, so the table needs no rows of its own for the texts that cut reads
// otherwise than the longest match would.
//
// A character of several readings, which the pinyin tool shows where the cut
// leaves it alone, lists first the one running text has most often: the
// customary first, unless kHanyuPinlu misses the reading that jieba's
// counted words (dict.txt of python3-jieba) of the table hold it in most, at
// least 1000 times (names count too: a character alone is often one of a
// name the dictionary lacks); then those words' counts summed decide (佛 fó, 勒 lè,
// 罗 luó, 脊 jǐ; kHanyuPinlu counts only fú, lēi and jí, and not 罗). The
// words decide only where words other than two-character names (CC-CEDICT
// reads them with capitals: places, surnames) hold that reading 1000 times:
// the dictionary holds those names whole, so they never leave the character
// alone, and their reading is often the name's own (厦门 Xiàmén, 柏林 Bólín
// and 燕京 Yānjīng leave 厦 shà, 柏 bǎi and 燕 yàn first). Nor do they where
// names hold most of that reading and CC-CEDICT gives it the character only
// in words ("(bound form)", "used in"): 塞 alone is the verb sāi, not the
// sài of 埃塞俄比亚 and 要塞. A
// reading in the neutral tone comes after the others, unless it is the
// customary first one and jieba counts the character alone more often than
// in its words of that reading, or its other readings in words not a tenth
// as often (了, 的, 们 stand alone; 子 and 儿 read zǐ and ér alone, zi and
// r in words), and for a character that jieba counts alone as a modal
// particle (呐 na). Last, jieba's class of the character alone puts first a
// reading of a noun, an adjective or a measure word before one of a verb (冠
// guān, 长 cháng, 卷 juàn: `put_first_as_its_class`). A character that
// only traditional text writes reads alone as its simplified form (長 as
// 长), whose order those counts made.
//
// Usage: make_pinyin_table <Unihan_Readings.txt.bz2> <cc-cedict all.js>
//                          <search_only_words.txt> <jieba dict.txt> <pinyin.txt>

#include "tools/dictionary/cedict_source.h"
#include "tools/dictionary/customary_readings.h"
#include "tools/dictionary/word_list.h"
#include "tools/unihan/unihan_readings.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Each word's readings, numbered pinyin as the key of a reading; those of
// the same place keep the order they were first met in.
class Readings {
  public:
    // A word whose CC-CEDICT readings are all a name's.
    void add_name(const QString& word) { names_.insert(word); }
    void add_common(const QString& word) { common_.insert(word); }
    // A character's reading that CC-CEDICT gives only as a part of words
    // ("(bound form) strategic stronghold", "used in 仿佛") never stands
    // alone; one sense that does is enough.
    void add_lone_senses(const QString& character, const QString& numbered,
                         const QStringList& senses) {
        const QString key = character + u' ' + numbered.toLower();
        sense_forms& forms = forms_[key];
        for (const QString& sense : senses)
            if (!sense.startsWith(u"(bound form)") && !sense.startsWith(u"used in ")) {
                stands_alone_[key] = true;
                forms.add(sense);
            }
        if (!senses.isEmpty() && !stands_alone_.contains(key))
            stands_alone_[key] = false;
    }

    // A CC-CEDICT entry's two forms, so that a character only traditional
    // text writes reads alone as its simplified form does.
    void add_forms(const QString& simplified, const QString& traditional) {
        for (const char32_t c : simplified.toUcs4())
            in_simplified_.insert(c);
        if (simplified.size() == 1 && traditional.size() == 1 && simplified != traditional)
            simplified_of_[traditional].insert(simplified);
    }

    void add(const QString& word, const QString& numbered) {
        auto& list = by_word_[word];
        const QString key = numbered.toLower();
        for (const QString& known : list)
            if (known.toLower() == key)
                return;
        list << numbered;
    }
    QString text(const QHash<QString, QStringList>& customary,
                 const QHash<QString, QHash<QString, long>>& pinlu,
                 const QString& jieba_path) const {
        const running_text counted = count_readings(jieba_path);
        QHash<QString, QStringList> ordered;
        for (const auto& [word, readings_met] : by_word_) {
            QStringList readings = readings_met;
            std::stable_sort(
                readings.begin(), readings.end(), [&](const QString& a, const QString& b) {
                    return reading_place(word, a, customary) < reading_place(word, b, customary);
                });
            if (word.size() == 1 && readings.size() > 1)
                order_by_running_text(word, readings, counted, pinlu.value(word));
            ordered.insert(word, readings);
        }
        QString text;
        for (const auto& [word, unused] : by_word_) {
            QStringList& readings = ordered[word];
            order_as_simplified_form(word, readings, ordered);
            for (const QString& numbered : readings)
                text += word + u'\t' + marked_pinyin(numbered) + u'\t' + numbered + u'\n';
        }
        return text;
    }

  private:
    // A character that only traditional text writes, the traditional form of
    // one simplified character whose readings hold all of its own, reads
    // alone as that one does (長 cháng as 长): the counts that order a
    // character's readings, jieba's, are of simplified text.
    void order_as_simplified_form(const QString& character, QStringList& readings,
                                  const QHash<QString, QStringList>& ordered) const {
        const QSet<QString> simplified = simplified_of_.value(character);
        if (character.size() != 1 || in_simplified_.contains(character.front().unicode()) ||
            simplified.size() != 1)
            return;
        QStringList model = ordered.value(*simplified.begin());
        for (QString& reading : model)
            reading = reading.toLower();
        const auto place = [&](const QString& reading) { return model.indexOf(reading.toLower()); };
        if (std::any_of(readings.begin(), readings.end(),
                        [&](const QString& reading) { return place(reading) < 0; }))
            return;
        std::stable_sort(readings.begin(), readings.end(),
                         [&](const QString& a, const QString& b) { return place(a) < place(b); });
    }

    // jieba's counts: of each character alone, and of each character's
    // readings (numbered, lower case) in the words of the table that hold it,
    // all of them and those that are not two-character names.
    struct running_text {
        QHash<QString, long> alone;
        QHash<QString, QString> lone_class; // jieba's part of speech of the character alone
        QHash<QString, QHash<QString, long>> in_words;
        QHash<QString, QHash<QString, long>> in_common_words;
        QHash<QString, QHash<QString, long>> in_names;
    };

    running_text count_readings(const QString& path) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make_pinyin_table: cannot read %s\n", qPrintable(path));
            std::exit(1);
        }
        running_text counted;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 2)
                continue;
            const QString word = QString::fromUtf8(fields[0]);
            const long count = fields[1].toLong();
            if (word.size() == 1) {
                counted.alone[word] += count;
                if (fields.size() > 2)
                    counted.lone_class.insert(word, QString::fromUtf8(fields[2]));
                continue;
            }
            const auto found = by_word_.find(word);
            if (found == by_word_.end() || found->second.isEmpty())
                continue;
            const QStringList syllables = found->second.front().toLower().split(u' ');
            if (syllables.size() != word.size())
                continue;
            const bool name = names_.contains(word) && !common_.contains(word);
            for (qsizetype i = 0; i < word.size(); ++i) {
                counted.in_words[word.mid(i, 1)][syllables[i]] += count;
                if (name)
                    counted.in_names[word.mid(i, 1)][syllables[i]] += count;
                if (!name || word.size() != 2)
                    counted.in_common_words[word.mid(i, 1)][syllables[i]] += count;
            }
        }
        return counted;
    }

    // Puts first the reading that running text has most often where the
    // character stands alone, the neutral tone after the others but for a
    // particle.
    void order_by_running_text(const QString& character, QStringList& readings,
                               const running_text& counted,
                               const QHash<QString, long>& pinlu) const {
        const QHash<QString, long> in_words = counted.in_words.value(character);
        const auto neutral = [](const QString& reading) { return reading.endsWith(u'0'); };
        const auto in_words_of = [&](const QString& reading) {
            return in_words.value(reading.toLower());
        };
        QString most_in_words;
        for (const QString& reading : readings) {
            if (!neutral(reading) && in_words_of(reading) > in_words_of(most_in_words))
                most_in_words = reading;
        }
        // The customary order stands, unless kHanyuPinlu misses the reading
        // that the words have most, which words other than two-character
        // names hold at least 1000 times (佛 fó, 勒 lè, 罗 luó). A reading
        // that names hold most of, and that CC-CEDICT gives the character
        // only in words, is the names' (塞 sài of 埃塞俄比亚 and 要塞): the
        // character alone is its word of its own (塞 sāi, "to stuff in").
        const QString most = most_in_words.toLower();
        const bool names_only =
            counted.in_names.value(character).value(most) * 2 > in_words_of(most_in_words) &&
            !stands_alone_.value(character + u' ' + most, true);
        const bool words_decide = pinlu.value(most) == 0 && !names_only &&
                                  counted.in_common_words.value(character).value(most) >= 1000;
        const auto alone = [&](const QString& reading) {
            return words_decide ? in_words_of(reading) : 0L;
        };
        const QString customary_first = readings.front();
        // A suffix's own reading (子 zi) gives way to one the words count
        // at least a tenth as often (zǐ); a particle's to none (了 le).
        const bool particle = neutral(customary_first) &&
                              (most_in_words.isEmpty() ||
                               in_words_of(most_in_words) * 10 < in_words_of(customary_first) ||
                               counted.alone.value(character) > in_words_of(customary_first));
        // A character that jieba counts alone as a modal particle reads so
        // (天呐 na, not nà).
        const bool modal = counted.lone_class.value(character) == u"y";
        std::stable_sort(readings.begin(), readings.end(), [&](const QString& a, const QString& b) {
            const auto place = [&](const QString& reading) {
                const int rank =
                    (particle && reading == customary_first) || (modal && neutral(reading)) ? 0
                    : neutral(reading)                                                      ? 2
                                                                                            : 1;
                return std::make_pair(rank, -alone(reading));
            };
            return place(a) < place(b);
        });
        put_first_as_its_class(character, readings, counted.lone_class.value(character), pinlu);
    }

    // A character that jieba counts alone as a noun, an adjective or a
    // measure word (or a numeral: jieba counts 卷 as one) reads first as one,
    // where the first reading is a verb's by its senses and another is not:
    // 冠 guān "hat", 长 cháng "long", 卷 juàn "volume". For a noun the first
    // reading is a verb's only where all its senses are, since one sense of a
    // thing is the noun jieba counts (夹 jiā "clip"); CC-CEDICT glosses an
    // adjective or a measure word no differently from a noun, so for those most
    // of its senses decide (长 zhǎng "chief; ...; to grow; to develop"). The
    // reading put first has a main sense (CC-CEDICT's first) and most senses
    // that are not verbs' (not 累 lěi "to accumulate; ...; continuous"), and
    // kHanyuPinlu counts it at least a tenth as often as the first: a class
    // alone does not overturn a reading that running text has ten times as
    // often (传 chuán, not the zhuàn of 自传).
    void put_first_as_its_class(const QString& character, QStringList& readings,
                                const QString& word_class,
                                const QHash<QString, long>& pinlu) const {
        if (word_class != u"n" && word_class != u"a" && word_class != u"m" && word_class != u"q")
            return;
        const auto forms_of = [&](const QString& reading) {
            return forms_.value(character + u' ' + reading.toLower());
        };
        const sense_forms first = forms_of(readings.front());
        const bool first_is_verb = word_class == u"n" ? first.all > 0 && first.verbs == first.all
                                                      : first.verbs * 2 > first.all;
        if (!first_is_verb)
            return;
        const auto agreeing =
            std::find_if(readings.begin() + 1, readings.end(), [&](const QString& reading) {
                const sense_forms forms = forms_of(reading);
                return forms.all > 0 && !forms.main_is_verb && forms.verbs * 2 < forms.all;
            });
        if (agreeing == readings.end() ||
            pinlu.value(agreeing->toLower()) * 10 < pinlu.value(readings.front().toLower()))
            return;
        std::rotate(readings.begin(), agreeing, agreeing + 1);
    }

    // The glosses of a character's reading that stand alone, each gloss
    // ("; "-separated) a verb's where it reads "to ...", leaving out those that
    // only refer to another entry ("variant of 拗[ao4]", "Taiwan pr. [lei4]").
    struct sense_forms {
        int all = 0;
        int verbs = 0;
        bool main_is_verb = false;
        void add(const QString& sense) {
            static const QRegularExpression& labels =
                *new QRegularExpression(QStringLiteral("^(\\([^)]*\\)\\s*)+"));
            for (const QString& part : sense.split(u';')) {
                const QString gloss = part.trimmed().remove(labels);
                if (gloss.isEmpty() || gloss.contains(u'['))
                    continue;
                const bool verb = gloss.startsWith(u"to ");
                if (all == 0)
                    main_is_verb = verb;
                ++all;
                verbs += verb ? 1 : 0;
            }
        }
    };

    std::map<QString, QStringList> by_word_;
    QSet<QString> names_;
    QSet<QString> common_;
    // Keyed by the character and its numbered reading, blank-separated.
    QHash<QString, bool> stands_alone_;
    QHash<QString, sense_forms> forms_; // keyed as stands_alone_
    QSet<char32_t> in_simplified_;      // every character of a simplified form
    QHash<QString, QSet<QString>> simplified_of_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: make_pinyin_table <Unihan_Readings.txt.bz2> <all.js> "
                             "<search_only_words.txt> <jieba dict.txt> <out>\n");
        return 2;
    }
    const std::vector<cedict_entry> entries = read_cedict(QString::fromLocal8Bit(argv[2]));
    const QHash<QString, QStringList> customary =
        read_customary_readings(QString::fromLocal8Bit(argv[1]), entries);
    const QSet<QString> search_only = read_word_list(QString::fromLocal8Bit(argv[3]));
    Readings readings;
    for (auto it = customary.cbegin(); it != customary.cend(); ++it)
        for (const QString& numbered : *it)
            readings.add(it.key(), numbered);
    for (const cedict_entry& entry : entries) {
        readings.add_forms(entry.simplified, entry.traditional);
        if (search_only.contains(entry.simplified))
            continue;
        // Proper names keep their capitals out of the table; the reading is the same.
        const QString numbered = dictionary_pinyin(entry.pinyin).toLower();
        const bool name = !entry.pinyin.isEmpty() && entry.pinyin.front().isUpper();
        if (entry.simplified.size() == 1 && !name)
            readings.add_lone_senses(entry.simplified, numbered, entry.senses);
        for (const QString& word : {entry.simplified, entry.traditional})
            if (is_han_word(word) && numbered.count(u' ') + 1 == word.toUcs4().size()) {
                readings.add(word, numbered);
                if (name)
                    readings.add_name(word);
                else
                    readings.add_common(word);
            }
    }
    const QHash<QString, QHash<QString, long>> pinlu =
        read_reading_counts(QString::fromLocal8Bit(argv[1]));
    QSaveFile file(QString::fromLocal8Bit(argv[5]));
    if (!file.open(QIODevice::WriteOnly) ||
        !file.write(readings.text(customary, pinlu, QString::fromLocal8Bit(argv[4])).toUtf8()) ||
        !file.commit()) {
        std::fprintf(stderr, "make_pinyin_table: cannot write %s\n", argv[5]);
        return 1;
    }
    return 0;
}

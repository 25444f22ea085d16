/*
 * Checks the dictionary search in three steps: the pattern made from typed pinyin, the rows a
 * keyword finds, and the result files built from those rows. The tests share one table, and the
 * expected results name its rows by their position in it. A file is turned into the bytes a reader
 * gets, parsed back and written out as nested text, which is compared with the same text made from
 * the expected XML. Search files also need a conversion set up from a small file on disk, which
 * the fixture writes; analysis files get a class_isnconvert that was not initialized.
 */
#include "client/texttools/dictionary_search.h"

#include "client/app/class_isnconvert.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/texttools/result_document.h"
#include "client/texttools/testing/dictionary_fixture.h"
#include "platform/testing/test_support.h"

#include <QDomDocument>
#include <gtest/gtest.h>

namespace {

// An element tree as text: its name, its attributes sorted by name, then its
// children, so that attribute order and formatting do not count.
QString tree_of(const QDomElement& element) {
    // QDomNamedNodeMap promises no order, so the pairs are sorted before they are joined. An
    // element a with y=2, x=1 and an empty child b gives "(a x=1 y=2(b ))".
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i)
        attributes << map.item(i).nodeName() + u'=' + map.item(i).nodeValue();
    attributes.sort();
    QString text = u'(' + element.tagName() + u' ' + attributes.join(u' ');
    // Only elements are followed, so text or comments between them leave no trace in the result.
    // The order of the children does count.
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        text += tree_of(child);
    return text + u')';
}

// Expected XML goes through the same tree_of as the built file, so the two strings can be compared
// directly. A slip in the expected XML fails here, at the parse, before the comparison does.
std::string tree_of_xml(const QString& xml) {
    QDomDocument document;
    EXPECT_TRUE(document.setContent(xml));
    return tree_of(document.documentElement()).toStdString();
}

// The file as a reader sees it: UTF-16 with its declaration, then the tree.
std::string tree_of_file(const QString& built) {
    const QByteArray bytes = result_file_bytes(built);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE<\0?\0x\0m\0l\0"));
    QDomDocument document;
    // Parsed from the bytes and not from the string, so that the parser has to find the encoding
    // by itself, as a reader of the file would.
    EXPECT_TRUE(document.setContent(bytes));
    // Qt hands over the XML declaration as the document's first child, a processing instruction
    // whose value is the text after its name.
    EXPECT_EQ(document.firstChild().nodeValue(), "version='1.0' encoding='UTF-16'");
    return tree_of(document.documentElement()).toStdString();
}

// Expectations give rows by their place in this list, counted from 0, so a row put in the middle
// shifts every number after it. The cells are phrase, pinyin, meanings, traditional form and an
// optional memo; std::nullopt is a cell without a value. The table is built once and shared by the
// tests, together with the indexes its lookups leave in it.
const lookup_table& dictionary() {
    static const lookup_table table = dictionary_table({
        {"你好", "ni3 hao3", "/hello; hi/", "你好"},
        {"喂", "wei4", "/hello (on the phone)/hey/", "喂"},
        {"哈啰", "ha1 luo1", "/hello/", "哈囉", "loanword"},
        {"好", "hao3", "/good/Hello there/", "好"},
        {"好", "hao4", "/to be fond of/", std::nullopt},
        {"你好吗", "ni3 hao3 ma0", "/how are you?/", "你好嗎"},
        {"尼好", "Ni2 hao3", "/HELLO SAYER/", "尼好"},
        {std::nullopt, "hao3", "/hello/", std::nullopt},
        {"  ", "ni hao", "/hello/", std::nullopt},
        {"泥蒿", "ni2 hao1", "/Hello kitty/", "泥蒿"},
        {"n.h", "n h", "/dots/", std::nullopt},
        {"嗨", "hai1", "HELLO all", "嗨"},
        // 12: the Part's last row would head 发 with 髮 and 出 with 齣.
        {"发", "fa1", "/to send out/", "發"},
        {"发", "fa4", "/hair/", "髮"},
        {"出", "chu1", "/to go out/", "出"},
        {"出", "chu1", "/variant of 出[chu1] (classifier for plays)/", "齣"},
        {"是", "shi4", "/to be/", "是"},
        {"是", "shi4", "/variant of 是[shi4]/", "昰"},
        // 18: meanings with notes.
        {"猫", "mao1", "/cat (CL:隻|只[zhi1])/(dialect) to hide oneself/", "貓"},
        {"姐妹", "jie3 mei4", "/sisters/sister (school, city etc)/", "姐妹"},
        {"哥哥", "ge1 ge0", "/older brother ((respectful))/", "哥哥"},
    });
    return table;
}

TEST(DictionarySearch, ThePinyinPatternIsTheTypedSyllablesWithOptionalTonesAndBlanks) {
    EXPECT_EQ(pinyin_pattern("ni hao"), "^NI[0-4]? ?HAO[0-4]? ?$");
    // A typed tone stays in the pattern and the optional digit still follows it, so "ni3" accepts
    // NI3 but not NI2.
    EXPECT_EQ(pinyin_pattern("ni3 hao"), "^NI3[0-4]? ?HAO[0-4]? ?$");
    // Each blank becomes its own optional group. For "ni3 hao3" the first group takes "3 " and the
    // second matches nothing, so a doubled blank finds the same rows as a single one.
    EXPECT_EQ(pinyin_pattern("ni  hao"), "^NI[0-4]? ?[0-4]? ?HAO[0-4]? ?$");
    EXPECT_EQ(pinyin_pattern(""), "^[0-4]? ?$");
    EXPECT_EQ(pinyin_pattern("n.h"), "^N\\.H[0-4]? ?$");
}

// Order follows the UTF-16 value of the phrase: for "ni hao" 泥 (6CE5) comes before 尼 (5C3C), 你
// (4F60) and the blank phrase (0020), which gives 9, 6, 0, 8. Rows of equal phrase, such as 3 and
// 4, keep the table's order. Row 0 is no hit for "Hello" because its whole meaning is "hello; hi",
// and row 5 is none for "ni hao" because the pattern ends after the second syllable. Row 10, with
// pinyin "n h", is there to catch a dot left unescaped in "n.h".
TEST(DictionarySearch, EachKindFindsItsRowsSortedByPhraseDescending) {
    const lookup_table& table = dictionary();
    const struct {
        search_kind kind;
        const char* keyword;
        std::vector<long> rows;
    } cases[] = {
        {search_kind::chinese, "好", {3, 4}},
        {search_kind::chinese, "你", {}},
        {search_kind::chinese, "", {}},
        {search_kind::chinese, "你好'", {}},
        // A row that only calls 是 a variant of itself is not shown.
        {search_kind::chinese, "是", {16}},
        // A meaning between "/", notes in parentheses set aside, or "HELLO "
        // at the start as stored. Phrases descending: a null phrase sorts last.
        {search_kind::translation, "Hello", {11, 1, 2, 8, 7}},
        {search_kind::translation, "hello", {11, 1, 2, 8, 7}},
        {search_kind::translation, "HELLO KITTY", {9}},
        {search_kind::translation, "%", {}},
        {search_kind::translation, "cat", {18}},
        {search_kind::translation, "to hide oneself", {18}},
        {search_kind::translation, "sister", {19}},
        {search_kind::translation, "older brother", {20}},
        {search_kind::translation, "brother", {}},
        {search_kind::translation, "cat (CL:隻|只[zhi1])", {}},
        {search_kind::translation, "HELLO", {11, 1, 2, 8, 7}},
        {search_kind::translation, "to be", {16}},
        {search_kind::pinyin, "ni3 hao", {0}},
        {search_kind::pinyin, "ni hao", {9, 6, 0, 8}},
        {search_kind::pinyin, "ni  hao", {9, 6, 0, 8}},
        // The dot is a dot, not any character.
        {search_kind::pinyin, "n.h", {}},
    };
    for (const auto& c : cases) {
        // The cases share one assertion, so a failure is told apart by its keyword.
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(search_rows(table, c.kind, QString::fromUtf8(c.keyword)), c.rows);
    }
}

// Cells are any text but tabs and line ends: markup characters come back as
// they were, and what XML cannot carry (a control character, half a
// surrogate pair) comes back as U+FFFD, in a file that parses.
TEST(DictionarySearch, TheResultFileCarriesAnyCellText) {
    // The four bytes from F0 are U+20000, a complete surrogate pair that has to survive, in
    // contrast to the lone 0xD800 after it.
    const QString odd = QString::fromUtf8("<a href=\"x\">&amp; ]]> 'q'\x01 \xF0\xA0\x80\x80 ") +
                        QChar(0xD800) + u'/' + QChar(0xFFFE);
    // Works on a copy, since replace changes the string in place. U+20000 is stored as D840 DC00,
    // so replacing D800 leaves that pair alone.
    const QString shown = QString(odd)
                              .replace(u'\x01', u'\uFFFD')
                              .replace(QChar(0xD800), u'\uFFFD')
                              .replace(QChar(0xFFFE), u'\uFFFD');
    const lookup_table table = dictionary_table({{odd, odd, odd, odd, odd}});
    QDomDocument document;
    // An assertion that stops the test, because the checks below read the parsed document. The
    // word list {{0}} is one word made of row 0 alone.
    ASSERT_TRUE(document.setContent(
        result_file_bytes(analysis_document(table, {{0}}, u"chinese_pharse", class_isnconvert()))));
    const QDomElement word = document.documentElement().firstChildElement();
    EXPECT_EQ(word.attribute("chinese"), shown);
    const QDomElement row = word.firstChildElement();
    // With the phrase checked on the word element, these four attributes complete the five cells
    // of the row.
    for (const char* attribute : {"pinyin", "english", "selfmemo", "big5"})
        EXPECT_EQ(row.attribute(attribute), shown) << attribute;
}

// The conversion the search heads its phrases with.
class SearchResultFile : public AppFolderTest {
  protected:
    // The two strings line up character by character, 发 with 發 and 啰 with 囉. Other phrases looked
    // up here, such as 你好 or 出, have no entry and are expected with the same characters in both
    // forms.
    SearchResultFile() {
        folder.write("Resource/dictionary/gb2big5.ini",
                     QString::fromUtf8("[CODE]\nJT=发啰\nFT=發囉\n").toUtf8());
        convert.initialize();
    }

    // Takes a keyword the whole way: search, document, bytes, parse, tree. The kind and keyword go
    // to search_document as well as to search_rows, because a translation search also writes its
    // keyword on the root element.
    std::string file(search_kind kind, const char* keyword) const {
        const lookup_table& table = dictionary();
        const QString typed = QString::fromUtf8(keyword);
        return tree_of_file(
            search_document(table, search_rows(table, kind, typed), kind, typed, convert));
    }

    class_isnconvert convert;
};

// Rows that follow each other with the same phrase share one stens element, numbered from 1 by
// bookmark. Single characters carry media='1' and longer phrases do not. A row's memo is written
// only where the cell has a value.
TEST_F(SearchResultFile, HoldsOnePhrasePerRunOfRows) {
    // The search gives rows 11, 1, 2, 8 and 7, but only three phrases appear: row 8 has a blank
    // phrase and row 7 has none.
    EXPECT_EQ(file(search_kind::translation, "Hello"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on' keyword='Hello'>"
                  "<stens chinese='嗨' bookmark='1' big5='嗨' media='1'>"
                  "<stensattr pinyin='hai1' english='HELLO all'/></stens>"
                  "<stens chinese='喂' bookmark='2' big5='喂' media='1'>"
                  "<stensattr pinyin='wei4' english='/hello (on the phone)/hey/'/></stens>"
                  "<stens chinese='哈啰' bookmark='3' big5='哈囉'>"
                  "<stensattr pinyin='ha1 luo1' english='/hello/' selfmemo='loanword'/></stens>"
                  "</stensroot>")));
    // The root of a pinyin search has no keyword attribute.
    EXPECT_EQ(file(search_kind::pinyin, "ni3 hao"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='你好' bookmark='1' big5='你好'>"
                  "<stensattr pinyin='ni3 hao3' english='/hello; hi/'/></stens></stensroot>")));
    // The blank phrase is left out and does not count; the phrases come in
    // descending order.
    EXPECT_EQ(file(search_kind::pinyin, "ni  hao"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='泥蒿' bookmark='1' big5='泥蒿'>"
                  "<stensattr pinyin='ni2 hao1' english='/Hello kitty/'/></stens>"
                  "<stens chinese='尼好' bookmark='2' big5='尼好'>"
                  "<stensattr pinyin='Ni2 hao3' english='/HELLO SAYER/'/></stens>"
                  "<stens chinese='你好' bookmark='3' big5='你好'>"
                  "<stensattr pinyin='ni3 hao3' english='/hello; hi/'/></stens></stensroot>")));
    // Two rows of one character: one phrase with media.
    EXPECT_EQ(file(search_kind::chinese, "好"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='好' bookmark='1' big5='好' media='1'>"
                  "<stensattr pinyin='hao3' english='/good/Hello there/'/>"
                  "<stensattr pinyin='hao4' english='/to be fond of/'/></stens></stensroot>")));
}

// A phrase is headed by its standard traditional form, whatever its rows'
// order; a reading written otherwise shows its own form, a variant form
// marked as such.
TEST_F(SearchResultFile, HeadsEachPhraseWithItsStandardTraditionalForm) {
    // Row 12 agrees with the heading 發 and so shows no big5 of its own; row 13 differs and shows
    // 髮. It gets no variant mark, since its meaning is not of the "variant of" kind.
    EXPECT_EQ(file(search_kind::chinese, "发"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='发' bookmark='1' big5='發' media='1'>"
                  "<stensattr pinyin='fa1' english='/to send out/'/>"
                  "<stensattr pinyin='fa4' english='/hair/' big5='髮'/></stens></stensroot>")));
    // Row 15 is kept because its variant text carries a further note, unlike row 17, which says
    // nothing else.
    EXPECT_EQ(file(search_kind::chinese, "出"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='出' bookmark='1' big5='出' media='1'>"
                  "<stensattr pinyin='chu1' english='/to go out/'/>"
                  "<stensattr pinyin='chu1' english='/variant of 出[chu1] (classifier for plays)/'"
                  " big5='齣' variant='1'/></stens></stensroot>")));
    // Row 17 was already dropped by search_rows, so its form 昰 reaches neither the heading nor a
    // reading.
    EXPECT_EQ(file(search_kind::chinese, "是"),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='是' bookmark='1' big5='是' media='1'>"
                  "<stensattr pinyin='shi4' english='/to be/'/></stens></stensroot>")));
}

// Unlike a search file, this one neither sorts nor merges: the word 好 comes twice in the text and
// is written twice, as bookmarks 1 and 3. The traditional form stands on each reading instead of
// the heading, and row 4, which has none, goes without the attribute.
TEST(DictionarySearch, TheAnalysisFileHoldsEveryRowOfEveryWordInTextOrder) {
    const lookup_table& table = dictionary();
    const std::vector<std::vector<long>> words = {{3, 4}, {0}, {3, 4}};
    EXPECT_EQ(tree_of_file(analysis_document(table, words, u"chinese_pharse", class_isnconvert())),
              tree_of_xml(QString::fromUtf8(
                  "<stensroot speak='on' movie='on'>"
                  "<stens chinese='好' bookmark='1'>"
                  "<stensattr pinyin='hao3' english='/good/Hello there/' big5='好'/>"
                  "<stensattr pinyin='hao4' english='/to be fond of/'/></stens>"
                  "<stens chinese='你好' bookmark='2'>"
                  "<stensattr pinyin='ni3 hao3' english='/hello; hi/' big5='你好'/></stens>"
                  "<stens chinese='好' bookmark='3'>"
                  "<stensattr pinyin='hao3' english='/good/Hello there/' big5='好'/>"
                  "<stensattr pinyin='hao4' english='/to be fond of/'/></stens></stensroot>")));
    // A text without known words still gives a root element with its attributes, so the reader has
    // a document to parse.
    EXPECT_EQ(tree_of_file(analysis_document(table, {}, u"chinese_pharse", class_isnconvert())),
              tree_of_xml("<stensroot speak='on' movie='on'/>"));
}

} // namespace

#include "client/app/class_isnconvert.h"
#include "client/app/testing/app_test_fixture.h"

namespace {

class IsnConvert : public AppFolderTest {
  protected:
    void table(const QString& jt, const QString& ft) {
        folder.write("Resource/dictionary/gb2big5.ini",
                     ("[CODE]\r\nJT=" + jt + "\r\nFT=" + ft + "\r\n").toUtf8());
    }
};

TEST_F(IsnConvert, ConvertsCharacterByCharacterAfterInitialize) {
    table("汉语发发", "漢語發髮");
    class_isnconvert convert;
    EXPECT_EQ(convert.tobig5("汉语"), "汉语"); // not loaded yet
    ASSERT_EQ(convert.initialize(), 1);
    struct Case {
        const char* simplified;
        const char* traditional;
    } cases[] = {
        {"学汉语abc123", "学漢語abc123"}, {"", ""}, {"发", "發"}, // the first occurrence decides
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert.tobig5(c.simplified), c.traditional) << c.simplified;
    EXPECT_EQ(convert.tojianti("髮漢x"), "发汉x");
    EXPECT_EQ(convert.tobig5(QString()), "");
}

TEST_F(IsnConvert, AMissingOrEmptyTableConvertsNothing) {
    class_isnconvert convert;
    EXPECT_EQ(convert.initialize(), 0);
    EXPECT_EQ(convert.tobig5("汉"), "汉");
    EXPECT_TRUE(convert.tobig5(QString()).isNull());
    table("汉", "");
    EXPECT_EQ(convert.initialize(), 0);
    EXPECT_EQ(convert.tojianti("漢"), "漢");
}

TEST_F(IsnConvert, TheLongestPhraseStartingAtAPositionConvertsBeforeItsCharacters) {
    table("头发长干发", "頭發長幹髮");
    folder.write("Resource/dictionary/gb2big5phrase.txt",
                 "[JT]\r\n头发\t頭髮\r\n头发长\t头发長\r\n干净\t乾淨\r\nx\t\r\n长发\t長\r\n"
                 "[FT]\n乾淨\t干净\n");
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    struct Case {
        const char* simplified;
        const char* traditional;
    } cases[] = {
        {"他的头发", "他的頭髮"},
        {"头发长", "头发長"}, // the longer phrase wins
        {"干净的头发", "乾淨的頭髮"},
        {"发干", "發幹"},
        {"长发", "長發"}, // a phrase of another length is not taken
        {"头", "頭"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert.tobig5(c.simplified), c.traditional) << c.simplified;
    EXPECT_EQ(convert.tojianti("乾淨的頭髮"), "干净的头发");
}

// A phrase of "[FT after verbs]" gives way right after a verb where a word
// starts inside it and goes on past its end, and no word overlaps that one
// in turn: its characters convert alone, and a phrase may start inside it;
// elsewhere the phrase stands.
TEST_F(IsnConvert, AfterAVerbAPhraseGivesWayToAWordStartingInsideIt) {
    table("记着", "記著");
    folder.write("Resource/dictionary/gb2big5phrase.txt",
                 "[FT]\n著名\t著名\n名著\t名著\n[FT after verbs]\n著名\n[FT verbs]\n記\n"
                 "[FT words]\n名言\n名作\n作家\n名著\n");
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    struct Case {
        const char* traditional;
        const char* simplified;
    } cases[] = {
        {"記著名言", "记着名言"},
        {"記著名著", "记着名著"},     // a phrase starts inside the one given way
        {"記著名作家", "记著名作家"}, // 作家 overlaps 名作
        {"記著名", "记著名"},         // no word goes on past 著名
        {"的著名言", "的著名言"},     // no verb before it
        {"著名言", "著名言"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(convert.tojianti(c.traditional), c.simplified) << c.traditional;
}

TEST_F(IsnConvert, AShortPartnerTableKeepsTheCharacter) {
    table("汉语书", "漢語");
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    EXPECT_EQ(convert.tobig5("书汉"), "书漢");
}

} // namespace

/*
 * Drives the tools bar from outside: a text goes in through setcurtxt, a code goes to
 * action_function, and the outcome is read from mle_1, from recorded message boxes or from the
 * readtxt and movie signals. The fixture sets global file names and a message prefix, and the
 * tables a test needs are written before its bar is built. For reading aloud the test itself
 * connects readtxt to speaktext, and the spoken pieces come back to the bar as selections in mle_2
 * and a growing list in mle_1.
 */
#include "client/texttools/uo_temp_tool.h"

#include "client/app/declared_functions.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/texttools/testing/dictionary_fixture.h"
#include "platform/core/declared_function.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ToolsBar : public AppFolderTest {
  protected:
    // The two file names match what write_tables puts under Resource/dictionary, and the
    // missing-file test expects message_resourcenone followed directly by one of these names.
    ToolsBar() {
        g_ch_length = 4;
        pinyin_file = "py.txt";
        dic_file = "maindic_English.txt";
        message_resourcenone = QString::fromUtf8("缺少文件：");
    }

    void write_tables() {
        folder.write("Resource/dictionary/py.txt",
                     QString::fromUtf8("中\tzhōng\n国\tguó\n").toUtf8());
        folder.write("Resource/dictionary/maindic_English.txt",
                     dictionary_text({{"中国", "Zhong1 guo2", "/China/", "中國"}}).toUtf8());
        // Only 国 has a pair. 中 is not in the table and must come through a conversion unchanged,
        // which is how 中国 becomes 中國.
        folder.write("Resource/dictionary/gb2big5.ini",
                     QString::fromUtf8("[CODE]\nJT=国\nFT=國\n").toUtf8());
    }

    // The bar has no parent, so the returned pointer is its only owner and resetting it destroys
    // the bar at once.
    std::unique_ptr<uo_temp_tool> bar() {
        auto made = std::make_unique<uo_temp_tool>(nullptr);
        made->of_changelanguage();
        return made;
    }

    static QString result(const uo_temp_tool& tools) { return tools.mle_1->toPlainText(); }
};

TEST_F(ToolsBar, EachCodeRunsItsToolOrNamesTheMissingFile) {
    // "PY" and "Jt" check that the case of a code does not matter.
    const struct {
        const char* code;
        const char* result_with_files;
        const char* missing;
    } cases[] = {
        {"py", "中[zhōng]\n国[guó]\n", "py.txt"},
        {"PY", "中[zhōng]\n国[guó]\n", "py.txt"},
        {"fy", "中国：China;\n", "maindic_English.txt"},
        {"zh", "中國", "gb2big5.ini"},
        {"Jt", "中国", "gb2big5.ini"},
    };
    // The pass without files must come first: both passes share one folder, and nothing removes
    // the tables once they are written.
    for (const bool with_files : {false, true}) {
        if (with_files)
            write_tables();
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.code << (with_files ? " with files" : " without"));
            // Made anew for each case, so shown() counts only the boxes of this one code.
            testing_support::ScriptedMessageBoxes boxes;
            auto tools = bar();
            tools->setcurtxt(QString::fromUtf8("中国"));
            // A tool that cannot find its file must leave this text alone, while one that runs
            // must replace it.
            tools->mle_1->setPlainText("kept");
            tools->action_function(QString::fromLatin1(c.code));
            if (with_files) {
                EXPECT_TRUE(boxes.shown().empty());
                EXPECT_EQ(result(*tools), QString::fromUtf8(c.result_with_files));
            } else {
                // Stops the test when there is no box, because the next line indexes the first
                // one.
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].text, message_resourcenone + c.missing);
                EXPECT_EQ(result(*tools), "kept");
            }
        }
    }
}

TEST_F(ToolsBar, TheHintAndUnknownCodesRunNothing) {
    write_tables();
    auto tools = bar();
    QSignalSpy read(tools.get(), &uo_temp_tool::readtxt);
    EXPECT_EQ(tools->mle_2->toPlainText(), tools->m_hint);
    EXPECT_EQ(tools->getcurtext(), "");
    tools->mle_1->setPlainText("kept");
    // The edit shows the hint here, which counts as no text, so even valid codes with their tables
    // present must do nothing.
    for (const char* code : {"py", "ld", "zh", "jt", "fy", "fx"})
        tools->action_function(QString::fromLatin1(code));
    tools->setcurtxt(QString::fromUtf8("中国"));
    // Now there is a text but no such tool; "p" shows that the beginning of a valid code is not
    // enough.
    for (const char* code : {"xx", "", "p"})
        tools->action_function(QString::fromLatin1(code));
    EXPECT_EQ(result(*tools), "kept");
    EXPECT_EQ(read.count(), 0);

    for (const char* blank : {"", "   "}) {
        tools->setcurtxt(QString::fromLatin1(blank));
        EXPECT_EQ(tools->mle_2->toPlainText(), tools->m_hint);
        EXPECT_EQ(tools->getcurtext(), "");
    }
    // Only the hint on its own counts as empty. A text that merely contains it is returned whole,
    // with its outer spaces.
    tools->setcurtxt(" a " + tools->m_hint);
    EXPECT_EQ(tools->getcurtext(), " a " + tools->m_hint);
}

TEST_F(ToolsBar, TheResultAreaTakesTheRestOfTheBar) {
    auto tools = bar();
    const auto pixels = [](int width, int height) {
        return QSize(units_to_pixels(width, horizontal_units_to_pixels),
                     units_to_pixels(height, vertical_units_to_pixels));
    };
    // mle_2 keeps its 1335 units and mle_1 gets 3712 - 1335 - 150 = 2227; both are 572 - 196 = 376
    // high. At 1000 by 100 the same sums give -485 and -96, which must end as 0 and not as
    // negative sizes.
    tools->set_unit_size(3712, 572);
    EXPECT_EQ(tools->mle_1->size(), pixels(2227, 376));
    EXPECT_EQ(tools->mle_2->size(), pixels(1335, 376));
    tools->set_unit_size(1000, 100);
    EXPECT_EQ(tools->mle_1->size(), pixels(0, 0));
    EXPECT_EQ(tools->mle_2->size(), pixels(1335, 0));
}

TEST_F(ToolsBar, ASelectionInAnEditPlaysItsAnimation) {
    auto tools = bar();
    tools->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.get()));
    QSignalSpy movie(tools.get(), &uo_temp_tool::movie);
    tools->setcurtxt(QString::fromUtf8("你好世界"));
    const QPoint inside = tools->mle_2->viewport()->rect().center();
    QTest::mouseClick(tools->mle_2->viewport(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(movie.count(), 0);
    // The selection is set by cursor and followed by a release alone, since a left press in a text
    // edit would drop it. Positions 2 to 4 of 你好世界 are 世界.
    QTextCursor cursor = tools->mle_2->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    tools->mle_2->setTextCursor(cursor);
    QTest::mouseRelease(tools->mle_2->viewport(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(movie.count(), 1);
    EXPECT_EQ(movie[0][0].toString(), QString::fromUtf8("世界"));
}

// The speech library beside this suite is a stand-in that posts a piece for
// every Han character and the one after it.
TEST_F(ToolsBar, ReadingAloudSelectsEachSpokenPieceAndListsIt) {
    auto tools = bar();
    QObject::connect(tools.get(), &uo_temp_tool::readtxt,
                     [](const QString& txt) { speaktext(txt); });
    // In the second case Latin letters are passed over, and in the third the line break parts 你
    // from 好. A text edit counts a line break as one position although \r\n is two characters, so
    // the selections after it show that positions are matched to the edit.
    const struct {
        const char* text;
        const char* selected; // the last piece
        const char* listed;
    } cases[] = {
        {"你好吗朋友", "友", " ( 你好 ) ( 吗朋 ) ( 友 )"},
        {"你好\r\nab再见", "再见", " ( 你好 ) ( 再见 )"},
        {"a你\r\n好", "好", " ( 你 ) ( 好 )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tools->setcurtxt(QString::fromUtf8(c.text));
        tools->mle_1->setPlainText("old");
        tools->action_function("ld");
        const QString listed = QString::fromUtf8(c.listed);
        // The pieces are posted, so the list has to be waited for. Once it is complete the last
        // piece has been handled, and the selection can be checked without a further wait.
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return tools->mle_1->toPlainText() == QString(listed).replace("\r\n", "\n"); }));
        EXPECT_EQ(tools->mle_2->textCursor().selectedText(), QString::fromUtf8(c.selected));
    }
    // A range past the end, as after the learner shortened the text.
    tools->setcurtxt("ab");
    // From position 1 only one character is left of the five asked for. The start at 9 must then
    // clear this selection, not keep "b".
    tools->speakstate(1, 5);
    EXPECT_EQ(tools->mle_2->textCursor().selectedText(), "b");
    tools->speakstate(9, 2);
    EXPECT_EQ(tools->mle_2->textCursor().selectedText(), "");
}

TEST_F(ToolsBar, TheSpeechReceiverIsTheBarWhileItLives) {
    const platform::DeclaredFunction<int32_t()> bound("Vocalith", "FakeBoundHandle");
    auto tools = bar();
    EXPECT_EQ(bound(), tools->window_handle());
    tools.reset();
    EXPECT_EQ(bound(), 0);
}

// Words are looked up in the characters the lesson page shows: traditional
// ones while the study window's switch says so.
TEST_F(ToolsBar, TranslationLooksWordsUpInTheScriptOfThePage) {
    write_tables();
    auto tools = bar();
    // One bar serves all the cases, so the empty result of the second also shows that a failed
    // lookup clears the translation left by the first.
    const std::tuple<bool, const char*, const char*> cases[] = {
        {true, "中國", "中國：China;\n"},
        {false, "中國", ""},
        {false, "中国", "中国：China;\n"},
    };
    for (const auto& [traditional, text, translation] : cases) {
        SCOPED_TRACE(testing::Message() << text << (traditional ? " traditional" : " simplified"));
        tools->traditional_shown = [traditional = traditional] { return traditional; };
        tools->setcurtxt(QString::fromUtf8(text));
        tools->action_function("fy");
        EXPECT_EQ(result(*tools), QString::fromUtf8(translation));
    }
}

TEST_F(ToolsBar, ReadingABlankTextFocusesTheInput) {
    auto tools = bar();
    tools->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools.get()));
    QSignalSpy read(tools.get(), &uo_temp_tool::readtxt);
    tools->setcurtxt("x");
    // The blanks go straight into the edit, because setcurtxt would answer them with the hint, and
    // on the hint "ld" emits nothing.
    tools->mle_2->setPlainText("  ");
    // Focus starts in the other edit, so finding it in mle_2 at the end proves that it moved.
    tools->mle_1->setFocus();
    tools->mle_1->setPlainText("old");
    tools->action_function("LD");
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read[0][0].toString(), "  ");
    EXPECT_EQ(result(*tools), "");
    EXPECT_TRUE(tools->mle_2->hasFocus());
}

} // namespace

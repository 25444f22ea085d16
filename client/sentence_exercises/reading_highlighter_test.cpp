/*
 * Checks the highlighter by calling tick() directly, so that no test waits for the timer. The
 * fixture's sinks write each call into marks as text, and the tests compare that list with the
 * expected order of start marks, positions and resets. The options read row and lengths through
 * lambdas that capture the fixture, so a test can change the current row or a length between two
 * calls.
 */
#include "client/sentence_exercises/reading_highlighter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A highlighter over a sentence list whose marks are written down.
class ReadingHighlighter : public testing::Test {
  protected:
    reading_highlighter::options how() {
        // Rows count from 1, so row r reads lengths[r - 1]; a row outside 1 to 5 has no
        // characters.
        return {.row = [this] { return row; },
                .length = [this](int r) { return r >= 1 && r <= 5 ? lengths[r - 1] : 0; }};
    }
    // The object is built in place in the caller's variable, as a QObject can be neither copied
    // nor moved.
    reading_highlighter make(reading_highlighter::options options) {
        return reading_highlighter(
            std::move(options),
            {.action = [this](int r) { marks << QStringLiteral("action %1").arg(r); },
             .position = [this](int r,
                                int p) { marks << QStringLiteral("position %1 %2").arg(r).arg(p); },
             .reset = [this](int r) { marks << QStringLiteral("reset %1").arg(r); }});
    }

    int row = 4;
    int lengths[5] = {3, 0, 8, 10, 1};
    QStringList marks;
};

TEST_F(ReadingHighlighter, StepsOneCharacterPerShareOfTheSoundAndStopsAtItsEnd) {
    reading_highlighter mark = make(how());
    EXPECT_EQ(mark.start(2.5), 1);
    EXPECT_EQ(mark.playtime(), 2.5);
    EXPECT_EQ(mark.playrecordtime(), 0);
    EXPECT_EQ(mark.intervaltime(), 0.25);
    EXPECT_EQ(mark.interval_ms(), 250);
    EXPECT_TRUE(mark.running());
    EXPECT_EQ(marks, QStringList{"action 4"});
    // Ten steps of 0.25 s add up to exactly 2.5 s. The eleventh tick finds no time left and stops
    // the timer; with reset_at_end off it adds no mark.
    for (int tick = 0; tick < 11; ++tick)
        mark.tick();
    EXPECT_FALSE(mark.running());
    EXPECT_EQ(marks, (QStringList{"action 4", "position 4 1", "position 4 2", "position 4 3",
                                  "position 4 4", "position 4 5", "position 4 6", "position 4 7",
                                  "position 4 8", "position 4 9", "position 4 10"}));
}

// The position of each tick is the share of the sound's time passed, times
// the characters, cut to a whole number; the time is a running sum, so a
// tick can fall just short of a whole character and one more tick follows.
TEST_F(ReadingHighlighter, EachTickPassesTheShareOfTheTimeReadInCharacters) {
    // In the third case the tenth sum of 0.1 is 0.9999999999999999, still below 1.0 and cut to
    // position 9, so an eleventh tick follows and gives 10.
    const struct {
        double seconds;
        int characters;
        QList<int> positions;
    } cases[] = {
        {2.0, 4, {1, 2, 3, 4}},
        {2.0, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {1.0, 10, {1, 2, 3, 4, 5, 6, 7, 7, 9, 9, 10}}, // the last product 10.999999999999998
        {3.0, 7, {1, 2, 3, 4, 5, 6, 6, 7}},            // the last product 7.999999999999998
        {1.7, 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 s, %2 characters").arg(c.seconds).arg(c.characters).toStdString());
        lengths[0] = c.characters;
        row = 1;
        marks.clear();
        reading_highlighter mark = make(how());
        mark.start(c.seconds);
        // The limit of 20 marks ends the loop even if the mark should never stop.
        while (mark.running() && marks.size() < 20)
            mark.tick();
        QStringList expected{"action 1"};
        for (const int position : c.positions)
            expected << QStringLiteral("position 1 %1").arg(position);
        EXPECT_EQ(marks, expected);
    }
}

TEST_F(ReadingHighlighter, LeavesAllAsItIsForNoSoundOrNoText) {
    reading_highlighter mark = make(how());
    mark.start(2.0);
    marks.clear();
    const std::pair<int, double> nothing[] = {{4, -1}, {4, 0}};
    for (const auto& [r, seconds] : nothing) {
        SCOPED_TRACE(r);
        row = r;
        EXPECT_EQ(mark.start(seconds), 1);
        EXPECT_TRUE(mark.running()); // the earlier mark runs on
        EXPECT_EQ(mark.playtime(), 2.0);
    }
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ReadingHighlighter, MarksASentenceWithoutTextOnlyWhereTheRuleSays) {
    // Row 2 has no characters: start() sends its start mark without starting the timer, and stop()
    // still resets it because reset_when_idle is true by default.
    row = 2;
    reading_highlighter pages = make(how());
    pages.start(3.0);
    EXPECT_FALSE(pages.running());
    pages.stop();
    EXPECT_EQ(marks, (QStringList{"action 2", "reset 2"}));

    marks.clear();
    reading_highlighter panel =
        make({.row = how().row, .length = how().length, .mark_empty_sentence = false});
    panel.start(3.0);
    EXPECT_FALSE(panel.running());
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(ReadingHighlighter, RestartsForANewSentenceWithoutResettingTheOld) {
    reading_highlighter mark = make(how());
    mark.start(2.0);
    mark.tick();
    // Row 3 has 8 characters, so 2.0 s gives steps of 0.25 s, where row 4 with its 10 had 0.2 s.
    // The interval shows that the length was read again.
    row = 3;
    mark.start(2.0);
    mark.tick();
    EXPECT_EQ(mark.intervaltime(), 0.25);
    EXPECT_EQ(marks, (QStringList{"action 4", "position 4 1", "action 3", "position 3 1"}));
}

TEST_F(ReadingHighlighter, StopResetsTheCurrentRowAsTheResetRuleSays) {
    reading_highlighter pages = make(how());
    // Nothing runs yet, so this call alone accounts for the first "reset 4".
    pages.stop();
    pages.start(1.0);
    pages.stop();
    EXPECT_FALSE(pages.running());
    EXPECT_EQ(marks, (QStringList{"reset 4", "action 4", "reset 4"}));

    marks.clear();
    reading_highlighter quiet = make(
        {.row = how().row, .length = how().length, .reset_when_idle = false, .reset_at_end = true});
    quiet.stop();
    row = 5;
    quiet.start(0.5);
    // Row 5 has one character: the first tick uses up the whole 0.5 s, and the second ends the
    // mark and resets it under reset_at_end.
    quiet.tick();
    quiet.tick();
    EXPECT_EQ(marks, (QStringList{"action 5", "position 5 1", "reset 5"}));
}

} // namespace

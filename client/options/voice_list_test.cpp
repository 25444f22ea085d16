/*
 * Drives the voice listing against a fake speech library. set_fake_voices takes the listing, one
 * library a line with tab-separated header texts, and the path of the chosen library; the results
 * of installed_voices and choose_voice are then checked.
 */
#include "client/options/voice_list.h"

#include "client/texttools/testing/fake_vocalith.h"

#include <gtest/gtest.h>

namespace {

TEST(VoiceNames, EndAtTheFirstZeroOrTakeTheWholeArray) {
    const uint16_t ended[4] = {u'普', u'通', 0, u'x'};
    EXPECT_EQ(uchartostring(ended), QString::fromUtf8("普通"));
    const uint16_t empty[3] = {0, u'a', 0};
    EXPECT_EQ(uchartostring(empty), "");
    // Fifty units without a zero: the array's own size has to end the reading.
    uint16_t full[50];
    std::fill(std::begin(full), std::end(full), u'a');
    EXPECT_EQ(uchartostring(full), QString(50, u'a'));
}

TEST(VoiceList, LeavesOutUnreadableHeadersAndKeepsEachItemsLibraryNumber) {
    set_fake_voices(QString::fromUtf8("./broken.xssl\n"
                                      "./male.xssl\t男声\tMale\n"
                                      "./Female.xssl\t女声\tFemale\n"),
                    "./female.XSSL");
    const voice_list voices = installed_voices();
    ASSERT_EQ(voices.items.size(), 2u);
    // Library numbers count from 1 over the whole listing, so the unreadable first line still uses
    // up 1 and the male voice is 2.
    EXPECT_EQ(voices.items[0].library, 2);
    EXPECT_EQ(voices.items[0].text, QString::fromUtf8("男声-Male"));
    EXPECT_EQ(voices.items[1].library, 3);
    EXPECT_EQ(voices.items[1].text, QString::fromUtf8("女声-Female"));
    // An index into items, not a library number: the chosen path matches the second item although
    // its case differs.
    EXPECT_EQ(voices.current, 1);

    choose_voice(voices.items[0].library);
    choose_voice(1); // its header cannot be read
    EXPECT_EQ(fake_voice_calls(), "SetLib ./male.xssl\n");
}

// The speech library reads with the first it lists when none was chosen or
// the chosen one is gone.
TEST(VoiceList, MarksTheFirstListedWhenNoneOrAGoneOneWasChosen) {
    for (const char* sylib : {"", "./gone.xssl"}) {
        SCOPED_TRACE(sylib);
        set_fake_voices("./male.xssl\ta\tb\n./female.xssl\tc\td\n", sylib);
        EXPECT_EQ(installed_voices().current, 0);
        // The first listed library is unreadable here and has no item to mark, hence -1.
        set_fake_voices("./broken.xssl\n./male.xssl\ta\tb\n", sylib);
        EXPECT_EQ(installed_voices().current, -1);
    }
    set_fake_voices("", "");
    EXPECT_TRUE(installed_voices().items.empty());
}

} // namespace

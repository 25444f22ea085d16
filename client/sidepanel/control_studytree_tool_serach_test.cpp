/*
 * Runs the dictionary search group against a table of two entries and a settings folder made for
 * the test. The fixture sets the user, the language file and the dictionary first, because
 * building a group already reads the stored keyword and kind. Tests then search by button, by
 * Enter or by calling serachtxt, and judge the outcome by the visible viewer windows, the message
 * boxes and the STATE section of the user's settings.
 */
#include "client/sidepanel/control_studytree_tool_serach.h"

#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/sidepanel/testing/studytree_test_support.h"
#include "client/texttools/lookup_table.h"
#include "client/texttools/text_scan.h"
#include "client/texttools/wv_web.h"
#include "platform/widgets/message_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class DictionarySearchGroup : public StudyPanelTest {
  protected:
    DictionarySearchGroup() {
        g_currentuser.mid = "learner";
        g_curlanguageinifille = "en.ini";
        folder.write("language/en.ini", "[WSTUDY]\nmsgdic_title=Dictionary\n"
                                        "msgdic_nofind=Nothing found\nmcbdic=Search\n");
        // An entry is eight tab-separated fields, here with four empty ones between the pinyin and
        // the translation. "hao" occurs in the pinyin of both entries.
        dictionary.import_text(QString::fromUtf8(
            "你好\tni3 hao3\t\t\t\t\t/hello/\t你好\n好\thao3\t\t\t\t\t/good/\t好\n"));
        recorded.dictionary = &dictionary;
        folder.write("Resource/xmlparse/dicsearch/index.html", "<html></html>");
    }
    // A viewer left visible would be counted by viewers() in the next test of the same process.
    ~DictionarySearchGroup() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<wv_web*>(window))
                delete window;
    }

    // Settings a test wants the group to start from must be written before this call. The captions
    // come from languagechanged(), so it runs before a test looks at them.
    std::unique_ptr<control_studytree_tool_serach> group() {
        auto made = std::make_unique<control_studytree_tool_serach>(&host, 0, 0, 741);
        made->constructor();
        made->languagechanged();
        made->show();
        return made;
    }

    static int viewers() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<wv_web*>(window) != nullptr && window->isVisible();
        return count;
    }

    static QString stored(const char* key) {
        return getinivalue(getcuruserfileaddr(g_userfiilename), "STATE", key);
    }

    // The recorded calls keep only a pointer to this table, so it must exist while searches run.
    lookup_table dictionary{dictionary_columns()};
};

TEST_F(DictionarySearchGroup, AFoundKeywordOpensAViewerAndIsKept) {
    auto search = group();
    EXPECT_EQ(search->uo_1->button_text, "Search");
    search->mle_1->setText("hao");
    search->rb_3->click();
    QTest::mouseClick(search->uo_2, Qt::LeftButton);
    EXPECT_EQ(viewers(), 1);
    EXPECT_EQ(stored("DICLASTSEARCH"), "hao");
    EXPECT_TRUE(QFile::exists(folder.file("users/learner/temp/_dicsc.xml")));

    // Enter searches as well; each search opens one more viewer.
    search->mle_1->setText(QString::fromUtf8("你好"));
    search->rb_1->click();
    QTest::keyClick(search->mle_1, Qt::Key_Return);
    EXPECT_EQ(viewers(), 2);
    // The newer keyword replaces "hao": one keyword is kept, not a list.
    EXPECT_EQ(stored("DICLASTSEARCH"), QString::fromUtf8("你好"));
}

TEST_F(DictionarySearchGroup, AKeywordThatFindsNothingGivesAMessageAndIsNotKept) {
    setinivalue(getcuruserfileaddr(g_userfiilename), "STATE", "DICLASTSEARCH", "before");
    auto search = group();
    EXPECT_EQ(search->mle_1->text(), "before");
    testing_support::ScriptedMessageBoxes boxes;
    search->rb_2->click();
    // The result tells that the search ran, not that it found something, so it is 1 here too.
    EXPECT_EQ(search->serachtxt("nothing"), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Dictionary");
    EXPECT_EQ(boxes.shown()[0].text, "Nothing found");
    EXPECT_EQ(viewers(), 0);
    EXPECT_EQ(stored("DICLASTSEARCH"), "before");
}

TEST_F(DictionarySearchGroup, TheKindChosenIsKeptWhenTheGroupGoes) {
    // An empty or unknown kind falls back to "1", and the fallback is written back: a stored "7"
    // becomes "1" once the group is gone.
    for (const char* kept : {"", "7", "3"}) {
        SCOPED_TRACE(kept);
        setinivalue(getcuruserfileaddr(g_userfiilename), "STATE", "DICSEARCHTYPE", kept);
        auto search = group();
        const bool pinyin = QString(kept) == "3";
        EXPECT_EQ(search->rb_3->isChecked(), pinyin);
        EXPECT_EQ(search->rb_1->isChecked(), !pinyin);
        EXPECT_EQ(search->m_currbtype, pinyin ? "3" : "1");
        // Destroying the group is what stores the kind, so the setting is read only after this.
        search.reset();
        EXPECT_EQ(stored("DICSEARCHTYPE"), pinyin ? "3" : "1");
    }
    // The loop left "3" stored, so this group starts on pinyin and the click has to change it to
    // "2".
    auto search = group();
    search->rb_2->click();
    search.reset();
    EXPECT_EQ(stored("DICSEARCHTYPE"), "2");
}

TEST_F(DictionarySearchGroup, WithoutADictionaryNothingIsSearched) {
    auto search = group();
    // The recorded call looks at this pointer each time it is asked, so clearing it after the
    // group is built still takes effect.
    recorded.dictionary = nullptr;
    EXPECT_EQ(search->serachtxt(QString::fromUtf8("你好")), 0);
    EXPECT_EQ(viewers(), 0);
}

} // namespace

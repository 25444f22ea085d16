/*
 * Drives the menu without showing it: one test triggers the six actions by position and checks
 * what each leaves in the bar's text box, signals or opens, the other compares the captions under
 * two language files. Both work in the fixture's folder, where they write the files that are read,
 * and steer the program through its global settings. As the menus are never popped up, they can
 * live on the stack although closing would delete them.
 */
#include "client/texttools/pop_lesson.h"

#include "client/app/testing/app_test_fixture.h"
#include "client/texttools/testing/dictionary_fixture.h"
#include "client/texttools/uo_temp_tool.h"
#include "client/texttools/wv_web.h"
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class LessonTextMenu : public AppFolderTest {
  protected:
    // The two file names must match those the first test writes under Resource/dictionary.
    LessonTextMenu() {
        g_currentuser.mid = "learner";
        g_ch_length = 4;
        pinyin_file = "py.txt";
        dic_file = "maindic_English.txt";
    }
    // A viewer opened by a test is a top-level window that the test holds no pointer to; left
    // alive, it would be counted by `viewers` in a later test. The loop runs over a returned list,
    // so deleting a window does not upset it.
    ~LessonTextMenu() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<wv_web*>(window))
                delete window;
    }

    static QStringList captions(const pop_lesson& menu) {
        QStringList texts;
        for (const QAction* item : menu.actions())
            texts << item->text();
        return texts;
    }

    static int viewers() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            count += qobject_cast<wv_web*>(window) != nullptr;
        return count;
    }
};

// Without a language file the items have no captions and still work.
TEST_F(LessonTextMenu, EachItemInTurnRunsItsToolOnTheBarsText) {
    folder.write("Resource/dictionary/py.txt", QString::fromUtf8("中\tzhōng\n国\tguó\n").toUtf8());
    folder.write("Resource/dictionary/maindic_English.txt",
                 dictionary_text({{"中国", "Zhong1 guo2", "/China/", "中國"}}).toUtf8());
    folder.write("Resource/dictionary/gb2big5.ini",
                 QString::fromUtf8("[CODE]\nJT=国\nFT=國\n").toUtf8());
    folder.write("Resource/xmlparse/dicsearch/index.html", "<html></html>");
    uo_temp_tool tools(nullptr);
    tools.setcurtxt(QString::fromUtf8("中国"));
    QSignalSpy read(&tools, &uo_temp_tool::readtxt);
    pop_lesson menu(&tools);
    menu.of_changelanguage();
    // Six empty strings: this checks the number of items as well as their lack of captions.
    EXPECT_EQ(captions(menu), QStringList(6));

    const QList<QAction*> items = menu.actions();
    const auto run = [&](int item) {
        // The marker shows that the tool wrote the box anew, and that it worked on the text given
        // to `setcurtxt`: a tool reading the box would have converted "kept".
        tools.mle_1->setPlainText("kept");
        items[item]->trigger();
        return tools.mle_1->toPlainText();
    };
    EXPECT_EQ(run(0), QString::fromUtf8("中[zhōng]\n国[guó]\n"));
    // Reading aloud is seen only by its signal; the box is not compared.
    run(1);
    EXPECT_EQ(read.count(), 1);
    EXPECT_EQ(run(2), QString::fromUtf8("中国"));
    // Only 国 has a pair in gb2big5.ini, so 中 stays as it is: 中国 gives 中國.
    EXPECT_EQ(run(3), QString::fromUtf8("中國"));
    EXPECT_EQ(run(4), QString::fromUtf8("中国：China;\n"));
    run(5);
    EXPECT_EQ(viewers(), 1);
}

TEST_F(LessonTextMenu, EachShowingTakesTheCaptionsOfTheLanguageInUse) {
    folder.write("language/en.ini", "[WSTUDY]\ncb_pinyin=Pinyin\ncb_read=Read aloud\n"
                                    "cb_tojianti=Simplified\ncb_tobig5=Traditional\n"
                                    "cb_translation=Translate\ncb_analyse=Analyse\n");
    // `cb_read` is present but empty and the last three keys are absent; both cases must give an
    // empty caption, not the English one.
    folder.write("language/cn.ini", QString::fromUtf8("[WSTUDY]\ncb_pinyin=转换拼音\ncb_read=\n"
                                                      "cb_tojianti=转换到简体\n")
                                        .toUtf8());
    uo_temp_tool tools(nullptr);
    g_curlanguageinifille = "en.ini";
    pop_lesson english(&tools);
    english.of_changelanguage();
    EXPECT_EQ(captions(english), QStringList({"Pinyin", "Read aloud", "Simplified", "Traditional",
                                              "Translate", "Analyse"}));
    // The bar stays the same across the switch; only the global changes before the second menu
    // asks for its captions.
    g_curlanguageinifille = "cn.ini";
    pop_lesson chinese(&tools);
    chinese.of_changelanguage();
    EXPECT_EQ(captions(chinese), QStringList({QString::fromUtf8("转换拼音"), "",
                                              QString::fromUtf8("转换到简体"), "", "", ""}));
}

} // namespace

/*
 * Puts the word card through what a learner does with it: naming a word, watching its movies,
 * hearing its sound, dragging the window and closing it. A typical test writes a word list and
 * media into a temporary lesson folder, opens the card and names a word through setinfo, then
 * reads the widgets. Clicks go to the real widgets, while sounds and drags land in recorders that
 * the test inspects. The card is a global window that outlives the test's pointer to it, so the
 * fixture closes it at the end. The region test needs no window at all.
 */
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/skinned_window.h"
#include "client/controls/testing/skinned_test.h"
#include "client/controls/text_fit.h"
#include "client/newwords/wsdy_newword.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/movie_player.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/text_box.h"

#include <QLineEdit>

namespace {

// A real movie, copied under the names the word lists use, so that is_playing and total_frames
// have something to report.
const QString start_movie = QStringLiteral(MORIVANTA_APP_DIR "/Resource/help/stdy_flash.swf");

// A card over a lesson folder of its own, with the built skin, speaker
// picture and language files, and sounds only recorded.
class NewwordCard : public SkinnedTest {
  protected:
    NewwordCard() {
        // QFile::copy neither makes directories nor replaces a file: the empty write comes first
        // so that the subfolder exists, and the remove then frees the name for the copy.
        for (const char* file : {"image/sound.bmp", "language/en.ini", "language/cn.ini"}) {
            folder.write(file, "");
            QFile::remove(folder.file(file));
            EXPECT_TRUE(
                QFile::copy(MORIVANTA_APP_DIR "/" + QString::fromLatin1(file), folder.file(file)));
        }
        // A global that survives from test to test, so it is set anew here, before a card opens
        // and takes its texts.
        g_curlanguageinifille = "en.ini";
    }
    // This body runs before the folder and the recorder are destroyed, so the card is gone while
    // both still exist. A test that closed its card already leaves nothing to do here.
    ~NewwordCard() override {
        QPointer<wsdy_newword> card = global_window<wsdy_newword>();
        if (!card)
            return;
        // Drawn before it goes, as a learner would see it: the font
        // library keeps what a text laid out but never drawn asked of it.
        card->repaint();
        card->close();
        // The card is not deleted within close() itself, so events must run until the pointer
        // clears; otherwise the next test could still find this window.
        EXPECT_TRUE(testing_support::wait_for([&] { return card.isNull(); }));
    }

    wsdy_newword* open_card() {
        wsdy_newword* card = window_open<wsdy_newword>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        return card;
    }
    // Each line holds seven tab-separated columns: word, pinyin, word class, meaning, first movie,
    // second movie and sound. Media paths start from the lesson folder, although the list lies in
    // its subfolder: "sound/w.wav" is lesson/sound/w.wav.
    void write_list(const char* lines) { folder.write(in_lesson + "newwordfile.txt", lines); }
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper, not
    // the test that called it.
    void write_movie(const QString& name) {
        folder.write("lesson/" + name, "");
        QFile::remove(lesson() + name);
        ASSERT_TRUE(QFile::copy(start_movie, lesson() + name));
    }
    QString lesson() const { return folder.file("lesson/"); }
    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // The four fields as the learner reads them.
    static QStringList fields(const wsdy_newword* card) {
        return {card->sle_1->text(), card->sle_2->text(), card->sle_3->text(),
                card->mle_1->toPlainText()};
    }

    const QString in_lesson = QStringLiteral("lesson/jresourcefile/");
    testing_support::RecordingSounds sounds;
};

TEST_F(NewwordCard, ShowsTheFirstLineOfTheWordWithTheAnimationsTheLessonHas) {
    // The second line repeats the word with other texts and no media, so taking it by mistake
    // would show in every field. "flash/missing.swf" is never written, which must hide that
    // movie's control.
    write_list("名字\tmíngzi\tnoun\tname\tflash/a.swf\tflash/missing.swf\tsound/w.wav\r\n"
               "名字\tsecond\tline\tignored\t\t\t\r\n"
               "你好\tnǐ hǎo\tphrase\thello\tflash/missing.swf\tFLASH\\B.SWF\tsound/none.wav\r\n");
    write_movie("flash/a.swf");
    write_movie("flash/b.swf");
    folder.write("lesson/sound/w.wav", "RIFF");
    wsdy_newword* card = open_card();

    EXPECT_EQ(card->setinfo(lesson(), "名字"), 1);
    EXPECT_EQ(fields(card), (QStringList{"名字", "míngzi", "noun", "name"}));
    EXPECT_FALSE(card->ole_1->isHidden());
    EXPECT_TRUE(card->ole_1->is_playing());
    // More than one frame shows that the file was really loaded, not just that its control is
    // visible.
    EXPECT_GT(card->ole_1->total_frames(), 1);
    EXPECT_TRUE(card->ole_2->isHidden());
    click(card->p_1);
    click(card->p_1);
    // Two equal entries: each click plays the sound again.
    EXPECT_EQ(sounds.played(), QStringList(2, lesson() + "sound/w.wav"));

    // The reverse: a name in another letter case and with backslashes still
    // names the lesson's file.
    card->setinfo(lesson(), "你好");
    EXPECT_EQ(fields(card), (QStringList{"你好", "nǐ hǎo", "phrase", "hello"}));
    EXPECT_TRUE(card->ole_1->isHidden());
    EXPECT_FALSE(card->ole_2->isHidden());
    EXPECT_TRUE(card->ole_2->is_playing());
    // The place of the second movie when it is the only one shown.
    EXPECT_EQ(card->ole_2->unit_geometry(), (UnitRect{1015, 868, 891, 556}));
    // A missing sound plays nothing, until it is there.
    click(card->p_1);
    // Still the two plays of the first word. The next click finds the new file without another
    // setinfo, so the sound is looked up at the click.
    EXPECT_EQ(sounds.played().size(), 2);
    folder.write("lesson/sound/none.wav", "RIFF");
    click(card->p_1);
    EXPECT_EQ(sounds.played().last(), lesson() + "sound/none.wav");
}

// The word, its pinyin and its class show whole in their fields, the
// descenders of "gy" and the tone marks above them included.
TEST_F(NewwordCard, EachFieldShowsItsTextWhole) {
    write_list("名字\tmíngzi\tnoun\tname\t\t\t\r\n"
               "跑步\tpǎobù yǒngyǒng\tadjective, verb, young\tjog\t\t\t\r\n");
    wsdy_newword* card = open_card();
    for (const char* word : {"名字", "跑步"}) {
        card->setinfo(lesson(), QString::fromUtf8(word));
        for (const QLineEdit* field : {card->sle_1, card->sle_2, card->sle_3}) {
            SCOPED_TRACE(field->text().toStdString());
            EXPECT_TRUE(text_fits(field->font(), line_edit_text_area(*field), field->text(),
                                  Qt::TextSingleLine));
            // A text squeezed down to the smallest size would be hard to read, so fitting alone is
            // not enough.
            EXPECT_GT(field->font().pointSizeF(), smallest_fitted_points);
        }
    }
}

// A list whose meanings came from the dictionary keeps the bare "X" beside
// each "to X"; the card shows each meaning once.
TEST_F(NewwordCard, ShowsEachMeaningOnce) {
    // Three separators are covered, "; ", "/" and ";", and each must survive in what is shown.
    // "call" goes because "to call" is there, while "to be called" and "(of a time etc) last"
    // stay, having no such partner.
    write_list("叫\tjiào\tverb\tto shout; shout; to call; call; to be called\t\t\t\r\n"
               "吃\tchī\tverb\t/to eat/eat/to consume/consume/\t\t\t\r\n"
               "去\tqù\tverb\tto go;go;to leave;leave;(of a time etc) last\t\t\t\r\n");
    wsdy_newword* card = open_card();
    const char* shown[][2] = {{"叫", "to shout; to call; to be called"},
                              {"吃", "/to eat/to consume/"},
                              {"去", "to go;to leave;(of a time etc) last"}};
    for (const auto& [word, meanings] : shown) {
        card->setinfo(lesson(), QString::fromUtf8(word));
        EXPECT_EQ(card->mle_1->toPlainText(), QString::fromUtf8(meanings)) << word;
    }
}

TEST_F(NewwordCard, AWordTheListLacksChangesOnlyTheChineseField) {
    wsdy_newword* card = open_card();
    // No list at all: the card just opened keeps its first look.
    card->setinfo(lesson(), "没有");
    EXPECT_EQ(fields(card), (QStringList{"没有", "none", "none", "none"}));
    EXPECT_FALSE(card->ole_1->isHidden());
    EXPECT_FALSE(card->ole_2->isHidden());
    EXPECT_EQ(card->ole_1->total_frames(), 0);
    click(card->p_1);
    EXPECT_TRUE(sounds.played().isEmpty());

    // This list ends its line with a bare LF where others use CR LF; both must read alike.
    write_list("名字\tmíngzi\tnoun\tname\tflash/a.swf\t\tw.wav\n");
    write_movie("flash/a.swf");
    folder.write("lesson/w.wav", "RIFF");
    card->setinfo(lesson(), "名字");
    // "名" is only the beginning of the listed "名字" and must not match it. Pinyin, class, meaning,
    // movies and sound stay those of the word before.
    card->setinfo(lesson(), "名");
    EXPECT_EQ(fields(card), (QStringList{"名", "míngzi", "noun", "name"}));
    EXPECT_FALSE(card->ole_1->isHidden());
    EXPECT_TRUE(card->ole_2->isHidden());
    click(card->p_1);
    EXPECT_EQ(sounds.played(), QStringList{lesson() + "w.wav"});
}

// Three ways out of the folder are tried: a parent path, an absolute path and a parent path with
// backslashes. The target files exist, so a hidden movie or a silent click cannot be put down to a
// missing file.
TEST_F(NewwordCard, FilesOutsideTheLessonFolderAreNeitherShownNorPlayed) {
    folder.write("outside.wav", "RIFF");
    QFile::copy(start_movie, folder.file("outside.swf"));
    write_list(("字\tzì\tnoun\tcharacter\t../outside.swf\t" + folder.file("outside.swf") +
                "\t..\\outside.wav\n")
                   .toUtf8());
    wsdy_newword* card = open_card();
    card->setinfo(lesson(), "字");
    // The row itself is found and shown; only its media are refused.
    EXPECT_EQ(card->sle_2->text(), "zì");
    EXPECT_TRUE(card->ole_1->isHidden());
    EXPECT_TRUE(card->ole_2->isHidden());
    click(card->p_1);
    EXPECT_TRUE(sounds.played().isEmpty());
}

TEST_F(NewwordCard, ShowsAWordOfASampleLessonWithItsMovieAndSound) {
    wsdy_newword* card = open_card();
    const QString sample = QStringLiteral(MORIVANTA_APP_DIR "/users/demo/100101/");
    card->setinfo(sample, "名字");
    EXPECT_EQ(fields(card), (QStringList{"名字", "míngzi", "noun", "name"}));
    EXPECT_TRUE(card->ole_1->is_playing());
    EXPECT_GT(card->ole_1->total_frames(), 1);
    click(card->p_1);
    // An assertion, because front() on an empty list would be undefined.
    ASSERT_EQ(sounds.played().size(), 1);
    EXPECT_TRUE(QFile::exists(sounds.played().front()));
    EXPECT_TRUE(sounds.played().front().startsWith(sample + "jresourcefile/"));
}

TEST_F(NewwordCard, TakesItsTextsWhenItOpensInEitherLanguage) {
    struct Case {
        const char* file;
        QStringList labels;
        const char* close;
    };
    const Case cases[] = {
        {"en.ini", {"Chinese:", "Pinyin:", "Word class:", "Meaning:"}, "Close"},
        {"cn.ini", {"中文:", "拼音:", "词性:", "译文:"}, "关闭"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        g_curlanguageinifille = c.file;
        QPointer<wsdy_newword> card = open_card();
        const QStringList labels = {card->st_2->text(), card->st_4->text(), card->st_6->text(),
                                    card->st_8->text()};
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(card->uo_2->button_text, c.close);
        EXPECT_EQ(card->p_close->toolTip(), c.close);
        // A change of language leaves an open card as it is.
        g_curlanguageinifille = c.file == QLatin1String("en.ini") ? "cn.ini" : "en.ini";
        // The card is still open, so this call must not give it the texts of the language just
        // set.
        window_open<wsdy_newword>();
        EXPECT_EQ(card->st_2->text(), c.labels.front());
        // The card has to be gone before the next round, or open_card would meet the old one with
        // its old labels.
        card->close();
        EXPECT_TRUE(testing_support::wait_for([&] { return card.isNull(); }));
    }
}

TEST_F(NewwordCard, KeepsTheCloseButtonToTheRightAndItsCornersRound) {
    wsdy_newword* card = open_card();
    // The button keeps 170 units from the card's left edge to the right one: 2094 - 170 = 1924,
    // and 1430 once the card is 1600 wide.
    EXPECT_EQ(card->p_close->unit_geometry(), (UnitRect{1924, 60, 50, 48}));
    EXPECT_EQ(card->uo_face->unit_geometry(), (UnitRect{0, 0, 2094, 1728}));
    EXPECT_EQ(card->mask(), client_region(card->size(), 36));
    set_unit_geometry(*card, {0, 0, 1600, 1200});
    EXPECT_EQ(card->p_close->unit_x(), 1600 - 170);
    EXPECT_EQ(card->uo_face->unit_geometry(), (UnitRect{0, 0, 1600, 1200}));
    EXPECT_EQ(card->mask(), client_region(card->size(), 36));
    card->showMinimized();
    // An empty mask means that the window has none.
    EXPECT_TRUE(card->mask().isEmpty());
}

// The 36 is the full width of a corner's ellipse, so its radius is 18. From the centre (18, 18),
// the point (6, 6) lies about 17 away and is inside, while (2, 2) lies about 22.6 away and is
// outside. The region also takes in x = 100 and y = 80, hence 101 by 81 pixels with no rounding.
TEST(NewwordCardRegion, RoundsTheCornersOfTheClientAreaAndOnePixelMore) {
    const QRegion region = client_region({100, 80}, 36);
    for (const QPoint inside : {QPoint(50, 0), QPoint(0, 40), QPoint(100, 40), QPoint(50, 80),
                                QPoint(50, 40), QPoint(6, 6)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << ", " << inside.y();
    for (const QPoint outside : {QPoint(0, 0), QPoint(100, 0), QPoint(0, 80), QPoint(100, 80),
                                 QPoint(2, 2), QPoint(101, 40), QPoint(50, 81)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << ", " << outside.y();
    EXPECT_EQ(client_region({100, 80}, 0), QRegion(0, 0, 101, 81));
}

TEST_F(NewwordCard, DragsFromAnyFreePointAndClosesByItsPictureOrButton) {
    RecordedDrags drags;
    QPointer<wsdy_newword> card = open_card();
    const QPoint near_bottom(units_to_pixels(200, horizontal_units_to_pixels),
                             units_to_pixels(1650, vertical_units_to_pixels));
    // With no child at the point, the press reaches the card itself; a child there would make the
    // test prove nothing about free points.
    ASSERT_EQ(card->childAt(near_bottom), nullptr);
    QTest::mousePress(card, Qt::LeftButton, {}, near_bottom);
    QTest::mouseRelease(card, Qt::LeftButton, {}, near_bottom);
    EXPECT_EQ(drags.started().size(), 1);

    click(card->p_close);
    EXPECT_TRUE(testing_support::wait_for([&] { return card.isNull(); }));
    card = open_card();
    click(card->uo_2);
    EXPECT_TRUE(testing_support::wait_for([&] { return card.isNull(); }));
    // Still the one drag from before: neither way of closing starts another.
    EXPECT_EQ(drags.started().size(), 1);
}

} // namespace

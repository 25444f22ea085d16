/*
 * Runs the animation page in a test application folder that holds the generated archives, with
 * index files either written by the fixture or copied from the build. The movie clock stands still
 * unless a test adds to now, and the tests tick the timer and click the buttons themselves. Most
 * checks compare isfile, curfilename and the switch button with what a step should leave. The
 * index names must be set before make_page, while the archive names are read at each lookup, so a
 * test can change those later.
 */
#include "client/animation/wsdy_flash.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_progressbar.h"
#include "client/sidepanel/control_studyflash.h"
#include "client/sidepanel/testing/studytree_test_support.h"
#include "platform/core/archive.h"
#include "platform/testing/event_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString generated = QStringLiteral(MORIVANTA_APP_DIR "/Resource/");

// An application folder with the generated archives and the start movie,
// and indexes of its own: 你 has both movies, 们 a word movie alone, 坏 a
// row whose entry is not in the archive, 恶 an entry name that would leave
// the temporary folder, 空 a word row without id.
class AnimationPage : public AppFolderTest {
  protected:
    // The names are set here because the page's constructor reads the index files; make_page is a
    // step of its own, so a test or a derived fixture can change names and files in between.
    AnimationPage() {
        g_currentuser.mid = QStringLiteral("learner");
        write_file = QStringLiteral("hzwrite.zip");
        movie_file = QStringLiteral("hzmovie.zip");
        writezk_file = QStringLiteral("hzwrite.idx");
        moviezk_file = QStringLiteral("hzmovie.idx");
        QDir().mkpath(folder.file("Resource/dictionary"));
        QDir().mkpath(folder.file("Resource/help"));
        for (const char* file :
             {"dictionary/hzwrite.zip", "dictionary/hzmovie.zip", "help/stdy_flash.swf"})
            EXPECT_TRUE(QFile::copy(generated + QString::fromLatin1(file),
                                    folder.file("Resource/") + QString::fromLatin1(file)));
        // The fields are id, chinese and swf, parted by tabs: 你 leads to u4f60.swf, which the
        // archive holds, and 坏 to absent.swf, which it does not.
        folder.write("Resource/dictionary/hzwrite.idx",
                     "1\t你\tu4f60.swf\n2\t坏\tabsent.swf\n3\t恶\t../u4f60.swf\n");
        // These rows have only id and chinese. The movie's entry is the id plus .swf, so 你 and 们
        // both lead to 1.swf, and 空 with its empty id to none.
        folder.write("Resource/dictionary/hzmovie.idx", "1\t你\n1\t们\n\t空\n");
    }

    void make_page() {
        // The clock reads now at each call, so adding to it moves the movie on. The host is the
        // page's parent and deletes it.
        page = new control_studyflash(&host, [this] { return now; });
        host.resize(400, 400);
        host.show();
    }
    int click_switch() {
        QTest::mouseClick(page->p_6, Qt::LeftButton);
        return 1;
    }
    QString start_movie() const { return folder.file("Resource/help/stdy_flash.swf"); }
    // Lists the folder that movies are extracted into; an empty list shows that the page deleted
    // its copies.
    QStringList temporary_files() const {
        return QDir(getworkpath(QStringLiteral("curuser.temp"))).entryList(QDir::Files);
    }
    void expect_state(int isfile, const QString& curfilename, bool switch_shown) {
        EXPECT_EQ(page->isfile, isfile);
        EXPECT_EQ(page->curfilename, curfilename);
        EXPECT_EQ(!page->p_6->isHidden(), switch_shown);
    }

    // Members are destroyed in reverse order, so the host takes the page down while now and the
    // timings still exist.
    HandTimings timings;
    RecordedStudyCalls study;
    qint64 now = 0;
    QWidget host;
    control_studyflash* page = nullptr;
};

TEST_F(AnimationPage, StartsWithItsStartMovieAndPlaysOnlyFilesThatExist) {
    make_page();
    expect_state(0, start_movie(), false);
    EXPECT_GT(page->ole_1->total_frames(), 1);
    EXPECT_TRUE(page->ole_1->is_playing());
    EXPECT_TRUE(page->timing_1->running());
    EXPECT_DOUBLE_EQ(page->timing_1->interval(), 0.4);

    // A character is played first, so that a failing moviefile would be noticed if it reset
    // isfile, curfilename or the switch.
    page->movieword(QStringLiteral("你"));
    EXPECT_EQ(page->moviefile(QString()), 0);
    EXPECT_EQ(page->moviefile(folder.file("none.swf")), 0);
    expect_state(1, QStringLiteral("你"), true);
}

TEST_F(AnimationPage, TheSwitchButtonAndTheLookupsMoveThePagesStateAsTheyFind) {
    make_page();
    // Each step starts from what the one before left, so the rows cannot be reordered. 们 has no
    // stroke order: the movie and curfilename stay at 你, yet the switch shows because 们 has a word
    // movie. The last row plays that word movie and sets isfile to 2, but leaves curfilename and
    // the hidden switch alone.
    const struct {
        const char* step;
        std::function<int()> call;
        int result;
        int isfile;
        QString curfilename;
        bool switch_shown;
    } steps[] = {
        {"switch on a file given", [&] { return click_switch(); }, 1, 0, start_movie(), false},
        {"stroke order of the first character", [&] { return page->movieword("你好"); }, 1, 1, "你",
         true},
        {"switch to the word movie", [&] { return click_switch(); }, 1, 2, "你", true},
        {"switch back", [&] { return click_switch(); }, 1, 1, "你", true},
        {"a word movie without stroke order", [&] { return page->movieword("们"); }, 1, 1, "你",
         true},
        {"an entry missing from the archive", [&] { return page->movieword("坏"); }, 1, 1, "你",
         false},
        {"an entry that would leave the temporary folder", [&] { return page->movieword("恶"); }, 1,
         1, "你", false},
        {"the empty text", [&] { return page->movieword(""); }, 1, 1, "你", false},
        {"a blank word", [&] { return page->movieword2("  "); }, 0, 1, "你", false},
        {"a word in no row", [&] { return page->movieword2("无"); }, 1, 1, "你", false},
        {"a word row without id", [&] { return page->movieword2("空"); }, 0, 1, "你", false},
        {"a word movie keeps the switch", [&] { return page->movieword2("们"); }, 1, 2, "你",
         false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        EXPECT_EQ(s.call(), s.result);
        expect_state(s.isfile, s.curfilename, s.switch_shown);
        EXPECT_EQ(temporary_files(), QStringList());
    }
    // The row of 恶 was found, so its entry name was stored before extract_entry refused it. The
    // empty text has no row and the word lookups do not touch this field, so the name is still
    // there.
    EXPECT_EQ(page->chinese_write_filename, "../u4f60.swf");
    EXPECT_FALSE(QFile::exists(getworkpath(QStringLiteral("curuser")) + "u4f60.swf"));
}

TEST_F(AnimationPage, AStrokeMovieIsLoadedWholeOnItsOwnBackgroundAndItsFileDeleted) {
    make_page();
    // The start movie's frame count is the yardstick: a different count afterwards shows that
    // another movie was loaded, though its file is already gone.
    const int start_frames = page->ole_1->total_frames();
    EXPECT_EQ(page->movieword(QStringLiteral("你")), 1);
    EXPECT_EQ(temporary_files(), QStringList());
    EXPECT_NE(page->ole_1->total_frames(), start_frames);
    EXPECT_EQ(page->chinese_write_filename, "u4f60.swf");
    EXPECT_EQ(page->ole_1->background_color(), QColor(239, 239, 239));
    EXPECT_EQ(page->htb_1->getposition(), 0);
}

TEST_F(AnimationPage, WithoutTheStrokeArchiveNothingChangesNotEvenTheSwitch) {
    write_file = QStringLiteral("absent.zip");
    make_page();
    page->p_6->show();
    EXPECT_EQ(page->movieword(QStringLiteral("你")), 1);
    expect_state(0, start_movie(), true);
}

TEST_F(AnimationPage, TheSliderSeeksAndTheTimerFollowsTheMovie) {
    make_page();
    const int last = page->ole_1->total_frames() - 1;
    page->htb_1->setposition(last);
    // The page listens to event_position, so the test sends the signal itself after placing the
    // thumb.
    emit page->htb_1->event_position();
    EXPECT_EQ(page->ole_1->current_frame(), last);
    EXPECT_TRUE(page->ole_1->is_playing());

    QTest::mouseClick(page->p_2, Qt::LeftButton);
    EXPECT_FALSE(page->ole_1->is_playing());
    // A movie that stands still keeps its frame: the timer rests meanwhile.
    EXPECT_FALSE(page->timing_1->running());
    page->htb_1->setposition(2);
    emit page->htb_1->event_position();
    EXPECT_FALSE(page->ole_1->is_playing());
    EXPECT_EQ(page->ole_1->current_frame(), 2);

    now += 60000; // stopped, the movie and the thumb stay
    page->timing_1->tick();
    EXPECT_EQ(page->htb_1->getposition(), 2);
    QTest::mouseClick(page->p_4, Qt::LeftButton);
    EXPECT_TRUE(page->timing_1->running());
    EXPECT_DOUBLE_EQ(page->timing_1->interval(), 0.4);
    // The movie runs now, so the tick carries the thumb past frame 2. How far depends on the
    // movie, which is why the slider is then compared with the player's own frame.
    now += 1000;
    page->timing_1->tick();
    EXPECT_GT(page->htb_1->getposition(), 2);
    EXPECT_EQ(page->htb_1->getposition(), page->ole_1->current_frame());
}

TEST_F(AnimationPage, TheLayoutKeepsTheButtonsLeftAndTheWritingPadButtonRight) {
    make_page();
    // In the second case, 400 by 700, the slider stands at 700 - 44 - 76 - 40 = 540 and the
    // buttons at 700 - 76 - 15 = 609. p_5 moves to 400 - 146 - 30 = 224, while p_4 and p_6 keep
    // their x of 18 and 448 whatever the width.
    const struct {
        int w, h;
        UnitRect htb_1, ole_1, p_4, p_6, p_5;
    } cases[] = {
        {777,
         588,
         {9, 428, 759, 44},
         {41, 36, 695, 372},
         {18, 497, 146, 76},
         {448, 497, 146, 76},
         {601, 497, 146, 76}},
        {400,
         700,
         {9, 540, 382, 44},
         {41, 36, 318, 484},
         {18, 609, 146, 76},
         {448, 609, 146, 76},
         {224, 609, 146, 76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        page->set_unit_size(c.w, c.h);
        EXPECT_EQ(page->htb_1->unit_geometry(), c.htb_1);
        EXPECT_EQ(page->ole_1->unit_geometry(), c.ole_1);
        EXPECT_EQ(page->p_4->unit_geometry(), c.p_4);
        EXPECT_EQ(page->p_6->unit_geometry(), c.p_6);
        EXPECT_EQ(page->p_5->unit_geometry(), c.p_5);
        EXPECT_EQ(page->uo_1->unit_geometry(), (UnitRect{0, 0, c.w, c.h}));
    }
}

// Closes the full-size window after each test and waits until it is gone, so that the next test
// can count on finding none.
class FullSizeButton : public AnimationPage {
  protected:
    ~FullSizeButton() override {
        if (wsdy_flash* full = global_window<wsdy_flash>())
            full->close();
        EXPECT_TRUE(
            testing_support::wait_for([] { return global_window<wsdy_flash>() == nullptr; }));
    }
    void click() { QTest::mouseClick(page->p_3, Qt::LeftButton); }
};

TEST_F(FullSizeButton, HandsTheMovieShownToTheFullSizeWindowAndStopsThePage) {
    make_page();
    // A blank name ends p_3_clicked before it opens the window, so there is still none after the
    // click.
    page->curfilename = QStringLiteral(" ");
    click();
    EXPECT_EQ(global_window<wsdy_flash>(), nullptr);

    page->moviefile(start_movie());
    click();
    ASSERT_NE(global_window<wsdy_flash>(), nullptr);
    EXPECT_EQ(global_window<wsdy_flash>()->ole_1->total_frames(), page->ole_1->total_frames());
    EXPECT_FALSE(page->ole_1->is_playing());

    // This starts the page's player again, so the stop checked below comes from the second click.
    page->movieword(QStringLiteral("你"));
    click();
    EXPECT_EQ(global_window<wsdy_flash>()->ole_1->total_frames(), page->ole_1->total_frames());
    EXPECT_FALSE(page->ole_1->is_playing());
    EXPECT_EQ(temporary_files(), QStringList());
    expect_state(1, QStringLiteral("你"), true);
}

TEST_F(FullSizeButton, AFailedExtractionLeavesTheWindowEmptyAndThePagePlaying) {
    make_page();
    page->movieword(QStringLiteral("你"));
    // The archive goes missing only after the page has its movie. The click opens the window, then
    // returns before handing it a movie and before stopping the page.
    write_file = QStringLiteral("absent.zip");
    click();
    ASSERT_NE(global_window<wsdy_flash>(), nullptr);
    EXPECT_EQ(global_window<wsdy_flash>()->ole_1->total_frames(), 0);
    EXPECT_TRUE(page->ole_1->is_playing());
}

// The application folder's animations as the build made them, indexes too.
class BuiltAnimations : public AnimationPage {
  protected:
    BuiltAnimations() {
        for (const char* index : {"hzwrite.idx", "hzmovie.idx"}) {
            const QString copy = folder.file("Resource/dictionary/") + QString::fromLatin1(index);
            // QFile::copy does not overwrite, so the index written by the base fixture has to go
            // first. The page reads the new ones because make_page comes later.
            QFile::remove(copy);
            EXPECT_TRUE(QFile::copy(generated + "dictionary/" + QString::fromLatin1(index), copy));
        }
    }

    // An entry of each sample lesson's pack, as text.
    static QStringList pack_entries(const QString& entry) {
        QStringList texts;
        const QDir packs(QStringLiteral(MORIVANTA_APP_DIR "/packs"));
        QTemporaryDir scratch;
        for (const QString& pack : packs.entryList({QStringLiteral("*.vxp")}, QDir::Files)) {
            const QString file = scratch.filePath(QStringLiteral("entry"));
            EXPECT_EQ(extract_archive_entry(packs.filePath(pack), entry, file), 1)
                << pack.toStdString();
            QFile read(file);
            EXPECT_TRUE(read.open(QIODevice::ReadOnly));
            texts.append(QString::fromUtf8(read.readAll()));
        }
        // Without this count an empty pack folder would give the tests' loops nothing to check.
        EXPECT_EQ(texts.size(), 5);
        return texts;
    }

    // Every text that a click can hand the page starts with one of these:
    // the Chinese characters of the sample lessons' pages.
    static QStringList page_characters() {
        QStringList characters;
        // toUcs4 gives whole code points, so a character outside the basic plane is not split into
        // two halves.
        for (const QString& page : pack_entries(QStringLiteral("main.html")))
            for (const char32_t code : page.toUcs4())
                if (QChar::script(code) == QChar::Script_Han &&
                    !characters.contains(QString::fromUcs4(&code, 1)))
                    characters.append(QString::fromUcs4(&code, 1));
        return characters;
    }

    // The first field of each row of the lessons' new-word lists.
    static QStringList new_words() {
        QStringList words;
        for (const QString& list : pack_entries(QStringLiteral("jresourcefile/newwordfile.txt")))
            for (const QString& row : list.split(u'\n', Qt::SkipEmptyParts))
                words.append(row.section(u'\t', 0, 0).trimmed());
        return words;
    }
};

// A click on the sample lessons' names and new words plays the stroke order
// of the text's first character, and the switch button then a word movie
// holding it; so does any character of their pages, whatever text a click
// starts with it (looked up alone there: the stroke archive is slow to open).
TEST_F(BuiltAnimations, EveryTextOfTheSampleLessonsPlaysItsStrokeOrderAndAWordMovie) {
    make_page();
    const QStringList texts = {"日", "常", "王",       "老",     "师",    "售",
                               "货", "员", "日常汉语", "王老师", "售货员"};
    const QStringList words = new_words();
    ASSERT_FALSE(words.isEmpty());
    for (const QString& text : texts + words) {
        SCOPED_TRACE(text.toStdString());
        const char32_t code = text.toUcs4().value(0);
        const QString first = QString::fromUcs4(&code, 1);
        // Back to isfile 0 before each text, so that a failed lookup cannot pass on the state the
        // last one left.
        page->moviefile(start_movie());
        EXPECT_EQ(page->movieword(text), 1);
        expect_state(1, first, true);
        EXPECT_GT(page->ole_1->total_frames(), 1);
        // The switch looks up curfilename, which holds the first character only: for 王老师 it asks
        // for the word movie of 王.
        click_switch();
        expect_state(2, first, true);
        EXPECT_GT(page->ole_1->total_frames(), 1);
        if (words.contains(text)) { // a new word has a movie of its own
            page->moviefile(start_movie());
            EXPECT_EQ(page->movieword2(text), 1);
            EXPECT_EQ(page->isfile, 2);
        }
    }
    const QStringList characters = page_characters();
    for (const QString& c : texts)
        EXPECT_TRUE(characters.contains(c.left(1))) << c.toStdString();
    for (const QString& c : characters) {
        SCOPED_TRACE(c.toStdString());
        // The stroke order is looked up in the index alone, while the word movie below is
        // extracted and played for each character.
        EXPECT_GT(find_animation(page->dw_indexes.dw_zk, c), 0);
        page->moviefile(start_movie());
        EXPECT_EQ(page->movieword2(c), 1);
        EXPECT_EQ(page->isfile, 2);
    }
    EXPECT_EQ(temporary_files(), QStringList());
}

TEST_F(AnimationPage, TheWritingPadButtonOpensThePadOverTheStudyWindow) {
    make_page();
    QTest::mouseClick(page->p_5, Qt::LeftButton);
    // The button reaches the pad through studytree_study_calls, and the fixture's study records
    // that call.
    EXPECT_EQ(study.calls, QStringList{"open w_write"});
}

} // namespace

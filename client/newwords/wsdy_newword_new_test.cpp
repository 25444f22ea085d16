#include "client/controls/control_button.h"
#include "client/controls/control_picbutton.h"
#include "client/exercise_page/testing/exercise_pages_test_support.h"
#include "client/exercise_page/voice_recording.h"
#include "client/newwords/new_word_page.h"
#include "client/newwords/wsdy_newword_new.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/widgets/units.h"
#include "wavectl/sonarik.h"

#include <gtest/gtest.h>

namespace {

// The book over the sample lesson, its wave control on fake devices (the
// test is their clock) and its boxes answered by the test.
class NewWordsBook : public ExercisePagesTest {
  protected:
    NewWordsBook() {
        previous_devices = set_exercise_wave_devices({speaker.factory(), microphone.factory()});
    }
    ~NewWordsBook() override {
        if (wsdy_newword_new* book = global_window<wsdy_newword_new>())
            book->close();
        // The page view goes before the web engine's profile does.
        EXPECT_TRUE(testing_support::wait_for([] { return !global_window<wsdy_newword_new>(); }));
        set_exercise_wave_devices(std::move(previous_devices));
    }

    // Opens the book, or loads the word into the open one, and waits for
    // the page.
    wsdy_newword_new* open_book(const QString& word, const QString& lessondir = QString()) {
        wsdy_newword_new* book = window_open<wsdy_newword_new>();
        bool loaded = false;
        const QMetaObject::Connection waiting = QObject::connect(
            book->ole_2, &platform::LessonPageView::document_complete, [&] { loaded = true; });
        EXPECT_EQ(book->setlessondir(lessondir.isEmpty() ? lesson() : lessondir, word), 1);
        EXPECT_TRUE(testing_support::wait_for([&] { return loaded; }, 30000));
        QObject::disconnect(waiting);
        return book;
    }
    QString page(const QString& script) {
        return page_text(*global_window<wsdy_newword_new>()->ole_2, script);
    }

    testing_support::ScriptedMessageBoxes boxes;
    testing_support::RecordingSounds sounds;
    testing_support::FakeSpeaker speaker;
    testing_support::FakeMicrophone microphone;
    SonarikDevices previous_devices;
};

TEST_F(NewWordsBook, TheLayoutFollowsTheWindowSize) {
    wsdy_newword_new* book = window_open<wsdy_newword_new>();
    struct Case {
        UnitRect window;
        int close_x, max_x, min_x;
        UnitRect wave, page;
        int buttons_y[3];
    };
    const Case cases[] = {
        {{0, 0, 2546, 2116},
         2399,
         2307,
         2215,
         {795, 1758, 1676, 288},
         {46, 180, 2455, 1521},
         {1778, 1866, 1954}},
        // Too small for the page and the wave control: they get no room.
        {{0, 0, 800, 560}, 653, 561, 469, {795, 202, 0, 288}, {46, 180, 709, 0}, {222, 310, 398}},
    };
    for (const Case& c : cases) {
        set_unit_geometry(*book, c.window);
        SCOPED_TRACE(c.window.width);
        EXPECT_EQ(book->p_close->unit_x(), c.close_x);
        EXPECT_EQ(book->p_max->unit_x(), c.max_x);
        EXPECT_EQ(book->p_min->unit_x(), c.min_x);
        EXPECT_EQ(book->ole_1->unit_geometry(), c.wave);
        EXPECT_EQ(book->ole_2->unit_geometry(), c.page);
        int i = 0;
        for (control_button* button : {book->cb_1, book->cb_2, book->cb_3}) {
            EXPECT_EQ(button->unit_x(), 78);
            EXPECT_EQ(button->unit_y(), c.buttons_y[i++]);
        }
    }
    EXPECT_EQ(book->cb_1->button_text, "Play my voice");
    EXPECT_EQ(book->cb_2->button_text, "Record my voice");
    EXPECT_EQ(book->cb_3->button_text, "Save my voice");
    EXPECT_EQ(book->p_close->toolTip(), "Close");
}

// The book opens at the word the learner clicked, in the same window for
// every further click; the page data is written once per lesson.
TEST_F(NewWordsBook, TheBookOpensAtTheClickedWord) {
    wsdy_newword_new* book = open_book(QStringLiteral(" 名字 "));
    EXPECT_FALSE(QFile::exists(folder.file("Resource/xmlparse/newword/openinfo.js")));
    EXPECT_EQ(QString::fromUtf8(folder.read("users/learner/temp/newword/openinfo.js")),
              R"(var m_wordid="名字";)");
    const QString words = QStringLiteral("Array.from(document.querySelectorAll('.word .pattern "
                                         ".chinese'), e => e.textContent).join()");
    const QString opened = QStringLiteral("document.querySelector('.opened .chinese').textContent");
    EXPECT_EQ(page(words), "你好,叫,什么,名字,是,认识,高兴,再见");
    EXPECT_EQ(page(opened), "名字");
    EXPECT_EQ(page("document.querySelector('#word-1 .meaning').textContent"), "phrase hello");

    // A further click: the same window, the page data as it stands.
    folder.write("users/learner/100101/newword.xml",
                 "<?xml version=\"1.0\"?><syntaxs><syntax chinese=\"好\"/></syntaxs>");
    EXPECT_EQ(open_book(QStringLiteral("好")), book);
    EXPECT_EQ(page(words), "好");
    EXPECT_EQ(page(opened), "好");
}

TEST_F(NewWordsBook, ALessonWithoutNewWordsShowsAnEmptyBook) {
    const QString empty = folder.file("users/learner/100199/");
    QDir().mkpath(empty);
    open_book(QStringLiteral("x"), empty);
    EXPECT_EQ(folder.read("users/learner/100199/newword.xml"),
              new_word_page_xml(make_new_word_list()));
    EXPECT_EQ(page("document.getElementById('summary').textContent"),
              "这一课没有生词。 This lesson has no new words.");
}

// The lesson folder, the templates and the word to open at travel in the
// page's address: characters that mean something there reach the page as
// they are.
TEST_F(NewWordsBook, FoldersWithMarksInTheirNamesShowTheWords) {
    open_book(QStringLiteral("是"),
              lesson_in_folders_named(testing_support::awkward_folder_name + " %20 课"));
    EXPECT_EQ(page("String(document.querySelectorAll('.word').length)"), "8");
    EXPECT_EQ(page("document.querySelector('.opened .chinese').textContent"), "是");
}

// The side panel's switches reach the page once it has loaded; the window
// keeps nothing of them.
TEST_F(NewWordsBook, ContentSwitchesShowAndHidePartsOfThePage) {
    wsdy_newword_new* book = open_book(QStringLiteral("叫"));
    const struct {
        const char* type;
        const char* state;
        const char* classes;
    } cases[] = {
        {"pinyin", "false", "hide-pinyin"},
        {"CHINESE", "FALSE", "hide-pinyin hide-chinese"},
        {"pinyin", "True", "hide-chinese"},
        {"version", "1", "hide-chinese hide-version"},
        {"english", "false", "hide-chinese hide-version"},
        {" pinyin", "false", "hide-chinese hide-version"},
        {"", "", "hide-chinese hide-version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.state);
        EXPECT_EQ(book->setcontentstate(QString::fromUtf8(c.type), QString::fromUtf8(c.state)), 1);
        EXPECT_EQ(page("document.body.className"), c.classes);
    }
}

// The save button of a word puts it into the learner's notebook; saving it
// again asks first and replaces the old page only on Yes.
TEST_F(NewWordsBook, AWordIsSavedIntoTheNotebook) {
    wsdy_newword_new* book = open_book(QStringLiteral("叫"));
    const QString notebook = folder.file("users/learner/syntax_lib/");
    const auto row = [&] {
        return QString::fromUtf8(folder.read("users/learner/syntax_lib/syntaxlist.txt"))
            .trimmed()
            .split(u'\t');
    };
    testing_support::click_page_element(*book->ole_2, "save-word-2");
    ASSERT_TRUE(testing_support::wait_for([&] { return boxes.shown().size() == 1; }));
    EXPECT_EQ(boxes.shown()[0].text, "The word is saved in your syntax notebook.");
    const QStringList first = row();
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first.mid(0, 2), (QStringList{"叫", "to be called"}));
    EXPECT_TRUE(QString::fromUtf8(folder.read("users/learner/syntax_lib/" + first[2]))
                    .contains("<span class=\"pinyin\">jiào</span>"));

    boxes.answer_next(2);
    testing_support::click_page_element(*book->ole_2, "save-word-2");
    ASSERT_TRUE(testing_support::wait_for([&] { return boxes.shown().size() == 2; }));
    EXPECT_EQ(boxes.shown()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(row(), first);

    boxes.answer_next(1);
    testing_support::click_page_element(*book->ole_2, "save-word-2");
    ASSERT_TRUE(testing_support::wait_for([&] { return boxes.shown().size() == 4; }));
    const QStringList replaced = row();
    ASSERT_EQ(replaced.size(), 5);
    EXPECT_NE(replaced[2], first[2]);
    EXPECT_TRUE(QFile::exists(notebook + replaced[2]));
    EXPECT_FALSE(QFile::exists(notebook + first[2]));

    // A click on anything else saves nothing: the question of a save clicked
    // after it is the next thing shown.
    testing_support::click_page_element(*book->ole_2, "word-3");
    boxes.answer_next(2);
    testing_support::click_page_element(*book->ole_2, "save-word-2");
    ASSERT_TRUE(testing_support::wait_for([&] { return boxes.shown().size() == 5; }));
    EXPECT_EQ(boxes.shown()[4].buttons, MessageButtons::YesNo);
    EXPECT_EQ(row(), replaced);
}

class NewWordsVoice : public NewWordsBook {
  protected:
    // What the learner sees of the recording: the two buttons' captions,
    // "(off)" after a disabled one, and the waveform pen.
    QString look() const {
        const auto button = [](control_button* b) {
            return b->button_text + (b->button_enabled ? QString() : QStringLiteral(" (off)"));
        };
        const QColor pen = book->ole_1->linecolor();
        const QString colour = pen == Qt::green  ? QStringLiteral("green")
                               : pen == Qt::red  ? QStringLiteral("red")
                               : pen == Qt::blue ? QStringLiteral("blue")
                                                 : pen.name();
        return button(book->cb_1) + " | " + button(book->cb_2) + " | " + colour;
    }
    void click(control_button* button) { QTest::mouseClick(button, Qt::LeftButton); }
    testing::AssertionResult looks(const QString& expected) {
        if (testing_support::wait_for([&] { return look() == expected; }, 5000))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "looks: " << look().toStdString();
    }

    wsdy_newword_new* book = nullptr;
};

// Only the wave control's events switch the buttons and the pen; each
// activity locks the other's button until it has ended.
TEST_F(NewWordsVoice, RecordingPlayingAndSavingTheLearnersVoice) {
    book = open_book(QStringLiteral("叫"));
    book->show();
    const QString file = book->m_selfrecsoundfile;
    EXPECT_TRUE(file.startsWith(lesson() + "_self_newword/nws_"));
    EXPECT_TRUE(looks("Play my voice | Record my voice | green"));

    // Saving before anything was recorded writes nothing.
    click(book->cb_3);
    EXPECT_FALSE(QFile::exists(file));

    click(book->cb_2);
    EXPECT_EQ(look(), "Play my voice | Record my voice | green");
    EXPECT_TRUE(looks("Play my voice (off) | Stop recording | red"));
    EXPECT_EQ(sounds.played(), QStringList{folder.file("sound/recstart.wav")});
    // Play is locked while recording, and Record while playing.
    click(book->cb_1);
    EXPECT_FALSE(speaker.is_open());
    ASSERT_TRUE(microphone.capture(QByteArray(Sonarik::block_bytes, '\x40')));
    ASSERT_TRUE(testing_support::wait_for([&] { return book->ole_1->GetLength() > 0; }));
    click(book->cb_2);
    EXPECT_TRUE(looks("Play my voice | Record my voice | green"));

    click(book->cb_3);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(boxes.shown().empty());

    click(book->cb_1);
    EXPECT_TRUE(looks("Stop playing | Record my voice (off) | blue"));
    click(book->cb_2);
    EXPECT_FALSE(microphone.is_open());
    click(book->cb_1);
    EXPECT_TRUE(looks("Play my voice | Record my voice | green"));

    // Opened anew, the book has the saved voice ready to play.
    book->close();
    ASSERT_TRUE(testing_support::wait_for([] { return !global_window<wsdy_newword_new>(); }));
    book = open_book(QStringLiteral("叫"));
    EXPECT_EQ(book->m_selfrecsoundfile, file);
    EXPECT_GT(book->ole_1->GetTimeCount(), 0);

    // A save that cannot write tells the learner.
    book->m_selfrecsoundfile = folder.file("missing/folder/x.wav");
    click(book->cb_3);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "It could not be saved: a file cannot be read or written. Nothing was changed.");
    book->m_selfrecsoundfile.clear();
    click(book->cb_3);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace

#include "installer/w_main.h"

#include "installer/install_globals.h"
#include "platform/testing/drawn_texts.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/text_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

using testing_support::ScriptedMessageBoxes;

// A zip archive with the entries given, name and content.
void write_pack(const QString& path,
                const std::vector<std::pair<const char*, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, content] : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

QStringList entries_of(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QStringList items_of(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items += list.item(row)->text();
    return items;
}

// The text with its blanks taken out, as lines wrap at them.
QString without_blanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// An application folder with the users alice and bob and a delivery folder;
// the window opens on it.
class InstallerWindow : public testing::Test {
  protected:
    InstallerWindow() {
        g_appdir = folder.path();
        g_selectuser.clear();
        g_selectuserdir.clear();
        QDir().mkpath(folder.file("users/bob"));
        QDir().mkpath(folder.file("users/alice"));
        folder.write("users/notes.txt", "");
        QDir().mkpath(folder.file("install"));
    }
    ~InstallerWindow() override {
        if (window)
            window->close();
        delete window;
    }

    w_main& open_window() {
        window = window_open<w_main>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return *window;
    }
    QWidget* shown_page() const {
        QStringList visible;
        for (int index = 0; index < window->tab_1->count(); ++index)
            if (window->tab_1->isTabVisible(index))
                visible += window->tab_1->tabText(index);
        EXPECT_EQ(visible.size(), 1) << visible.join(",").toStdString();
        return window->tab_1->currentWidget();
    }
    void choose_user(const QString& id) {
        window->ddlb_1->lineEdit()->selectAll();
        QTest::keyClicks(window->ddlb_1->lineEdit(), id);
        QTest::mouseClick(window->cb_1, Qt::LeftButton);
    }

    testing_support::ScratchFolder folder;
    QPointer<w_main> window;
};

TEST_F(InstallerWindow, OpensOnTheGuideWithTheUsersAndTheDeliveredPacksNames) {
    folder.write("install/books.vxmi", "1\tClass\n7\tBook A\n101\tLesson 1\t7\t1\n");
    folder.write("install/101.vxp", "");
    folder.write("install/202.vxp", "");
    w_main& w = open_window();
    EXPECT_EQ(w.windowTitle(), "Morivanta  Package Installation");
    EXPECT_EQ(shown_page(), w.tabpage_1);
    EXPECT_EQ(w.ddlb_1->count(), 2);
    EXPECT_EQ(w.ddlb_1->itemText(0), "alice");
    EXPECT_EQ(w.ddlb_1->itemText(1), "bob");
    EXPECT_EQ(w.ddlb_1->currentText(), "alice");
    EXPECT_EQ(items_of(*w.lb_2), QStringList({"Book A-->Lesson 1", "202"}));
    EXPECT_EQ(w.otherfilelist, QStringList({"books.vxmi"}));

    EXPECT_FALSE(w.lb_2->isVisible());
    QTest::mouseClick(w.cbx_1, Qt::LeftButton);
    EXPECT_TRUE(w.lb_2->isVisible());
    QTest::mouseClick(w.cbx_1, Qt::LeftButton);
    EXPECT_FALSE(w.lb_2->isVisible());
}

TEST_F(InstallerWindow, ABlankOrUnusableIdKeepsTheGuide) {
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {"   ", "Please Enter UserID"},
        {"../alice", "\"../alice\" cannot be a User ID. Please check it."},
        {"..", "\"..\" cannot be a User ID. Please check it."},
        {"a\\b", "\"a\\b\" cannot be a User ID. Please check it."},
    };
    w_main& w = open_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ScriptedMessageBoxes boxes;
        choose_user(c.typed);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Message");
        EXPECT_EQ(boxes.shown()[0].text, c.message);
        EXPECT_EQ(shown_page(), w.tabpage_1);
    }
    EXPECT_EQ(entries_of(folder.file("users")), QStringList({"alice", "bob", "notes.txt"}));
}

TEST_F(InstallerWindow, ANewIdIsCreatedOnlyOnOkAndKeepsItsBlanks) {
    w_main& w = open_window();
    const QString question =
        "\" carol \"This seems to be a new User ID. Make sure it is typed correctly. You will not "
        "be able to open the lessons with a invalid User ID.";
    ScriptedMessageBoxes boxes;
    boxes.answer_next(2);
    choose_user(" carol ");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Message:");
    EXPECT_EQ(boxes.shown()[0].text, question);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(shown_page(), w.tabpage_1);
    EXPECT_FALSE(QFile::exists(folder.file("users/ carol ")));

    boxes.answer_next(1);
    QTest::mouseClick(w.cb_1, Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(QDir(folder.file("users/ carol ")).exists());
    EXPECT_EQ(shown_page(), w.tabpage_2);
    EXPECT_EQ(w.st_4->text(), " carol ");
    EXPECT_EQ(g_selectuserdir, folder.file("users/ carol /"));

    // Back and on again: the folder exists now, so nothing is asked.
    QTest::mouseClick(w.cb_4, Qt::LeftButton);
    EXPECT_EQ(shown_page(), w.tabpage_1);
    QTest::mouseClick(w.cb_1, Qt::LeftButton);
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(shown_page(), w.tabpage_2);
}

TEST_F(InstallerWindow, TheLoopInstallsWhatItCanAndKeepsEveryPackItCouldNot) {
    const QByteArray list = "1\tClass\n7\tBook A\n101\tLesson 1\t7\t1\n102\tLesson 2\t7\t2\n";
    folder.write("install/books.vxmi", list);
    write_pack(folder.file("install/101.vxp"), {{"index.htm", "new"}, {"pic/a.gif", "a"}});
    folder.write("install/102.vxp", "no zip archive");
    write_pack(folder.file("install/103.vxp"), {{"index.htm", "x"}, {"../../evil.txt", "evil"}});
    write_pack(folder.file("install/.vxp"), {{"index.htm", "x"}});
    folder.write("install/readme.txt", "read me");
    folder.write("users/alice/101/old.htm", "old");
    folder.write("users/alice/101/_self_newword/nws_1.wav", "my voice");
    folder.write("users/alice/101/_self_newword.ini", "[SELFSOUNDFILE]\n");
    folder.write("users/alice/102/index.htm", "lesson 2 as it was");
    folder.write("users/alice/books.vxmi", "older list");

    w_main& w = open_window();
    choose_user("alice");
    ASSERT_EQ(shown_page(), w.tabpage_2);
    QTest::mouseClick(w.cb_3, Qt::LeftButton);

    EXPECT_EQ(shown_page(), w.tabpage_3);
    EXPECT_EQ(items_of(*w.lb_1),
              QStringList({"skip:.vxp (its file name is no lesson ID)", "ok:Book A-->Lesson 1",
                           "skip:Book A-->Lesson 2 (no lesson pack: not a zip archive)",
                           "skip:103 (refused: it would put files outside its lesson folder)"}));
    EXPECT_EQ(w.st_2->text(), "install:finish!");
    EXPECT_EQ(w.hpb_1->maximum(), 6);
    EXPECT_EQ(w.hpb_1->value(), 6);
    for (QPushButton* button : {w.cb_3, w.cb_4, w.cb_6})
        EXPECT_FALSE(button->isEnabled());

    // What the learner made in the lesson stays; nothing else of the old folder.
    EXPECT_EQ(entries_of(folder.file("users/alice/101")),
              QStringList({"_self_newword", "_self_newword.ini", "index.htm", "pic"}));
    EXPECT_EQ(folder.read("users/alice/101/index.htm"), "new");
    EXPECT_EQ(folder.read("users/alice/101/_self_newword/nws_1.wav"), "my voice");
    EXPECT_EQ(folder.read("users/alice/101/_self_newword.ini"), "[SELFSOUNDFILE]\n");
    EXPECT_EQ(folder.read("users/alice/102/index.htm"), "lesson 2 as it was");
    EXPECT_FALSE(QFile::exists(folder.file("users/alice/103")));
    EXPECT_FALSE(QFile::exists(folder.file("users/evil.txt")));
    EXPECT_FALSE(QFile::exists(folder.file("evil.txt")));
    EXPECT_EQ(folder.read("users/alice/books.vxmi"), list);
    EXPECT_EQ(folder.read("users/alice/readme.txt"), "read me");
    EXPECT_EQ(entries_of(folder.file("install")), QStringList({".vxp", "102.vxp", "103.vxp"}));

    // What was not installed stays for another run.
    QTest::mouseClick(w.cb_5, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window; }));
    EXPECT_EQ(entries_of(folder.file("install")), QStringList({".vxp", "102.vxp", "103.vxp"}));
}

// Each skipped pack names the one reason that kept it, in full within the
// list, however long the lesson's name.
TEST_F(InstallerWindow, EachSkippedPackSaysTheOneReasonThatKeptIt) {
    folder.write("Morivanta.ini", "[Unpack]\nMostBytes=1000\n");
    folder.write("install/books.vxmi",
                 "1\tClass\n7\tReading Chinese Newspapers and Magazines, Intermediate Level\n"
                 "201\tLesson 1\t7\t1\n");
    folder.write("install/daily.vxmi",
                 "1\tClass\n8\t日常汉语（一） Everyday Chinese 1\n209\t第三课 家人\t8\t3\n");
    folder.write("install/201.vxp", "no zip archive");
    folder.write("install/209.vxp", "no zip archive");
    write_pack(folder.file("install/202.vxp"), {{"index.htm", QByteArray(2000, 'x')}});
    write_pack(folder.file("install/203.vxp"), {{"index.htm", "x"}, {"/tmp/evil.txt", "x"}});
    write_pack(folder.file("install/204.vxp"), {{"index.htm", QByteArray(500, 'x')}});
    folder.write("install/204.vxp", folder.read("install/204.vxp").left(100));
    const QByteArray long_name = QByteArray(5000, 'n') + ".wav";
    write_pack(folder.file("install/205.vxp"), {{"index.htm", "x"}, {long_name.constData(), "x"}});
    write_pack(folder.file("install/206.vxp"), {{"index.htm", "x"}, {"pic", "x"}, {"pic/a", "x"}});
    write_pack(folder.file("install/207.vxp"), {{"index.htm", "x"}, {"", "x"}});
    write_pack(folder.file("install/208.vxp"),
               {{"index.htm", "x"}, {"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q.wav", "x"}});

    w_main& w = open_window();
    choose_user("alice");
    QTest::mouseClick(w.cb_3, Qt::LeftButton);

    ASSERT_EQ(shown_page(), w.tabpage_3);
    EXPECT_EQ(items_of(*w.lb_1),
              QStringList({"skip:Reading Chinese Newspapers and Magazines, Intermediate "
                           "Level-->Lesson 1 (no lesson pack: not a zip archive)",
                           "skip:202 (too large: it would unpack to more files or bytes than a "
                           "pack may hold)",
                           "skip:203 (refused: it would put files outside its lesson folder)",
                           "skip:204 (damaged: part of it cannot be read)",
                           "skip:205 (malformed: a name in it is empty, too long, or both a "
                           "file and a folder)",
                           "skip:206 (malformed: a name in it is empty, too long, or both a "
                           "file and a folder)",
                           "skip:207 (malformed: a name in it is empty, too long, or both a "
                           "file and a folder)",
                           "skip:208 (too deep: a name in it is nested in more folders than a "
                           "pack may have)",
                           "skip:日常汉语（一） Everyday Chinese 1-->第三课 家人 (no lesson pack: "
                           "not a zip archive)"}));
    for (const char* refused : {"202", "203", "205", "206", "207", "208"})
        EXPECT_FALSE(QFileInfo::exists(folder.file(QString("users/alice/") + refused))) << refused;
    // Nothing runs off to the right; a line that needs more room wraps, and
    // shows whole, in the Chinese font a name may need as well.
    EXPECT_EQ(w.lb_1->horizontalScrollBar()->maximum(), 0);
    for (int row = 0; row < w.lb_1->count(); ++row) {
        QListWidgetItem* item = w.lb_1->item(row);
        SCOPED_TRACE(item->text().toStdString());
        w.lb_1->scrollToItem(item);
        const QString drawn =
            without_blanks(testing_support::drawn_texts(*w.lb_1->viewport()).join(QString()));
        EXPECT_TRUE(drawn.contains(without_blanks(item->text()))) << drawn.toStdString();
    }
}

TEST_F(InstallerWindow, NothingDeliveredReplacesTheLearnersOwnFiles) {
    for (const char* pack : {"user.vxdb", "syntax_lib", "Temp", "download", "books.vxmi"})
        write_pack(folder.file(QString("install/%1.vxp").arg(pack)), {{"index.htm", "x"}});
    folder.write("install/user.vxdb", "[USERINFO]\nID=intruder\n");
    folder.write("install/Downloading.txt", "queued\n");
    folder.write("users/alice/user.vxdb", "[USERINFO]\n");
    folder.write("users/alice/syntax_lib/list.txt", "my notes");
    folder.write("users/alice/books.vxmi", "my list");
    folder.write("users/alice/download/77.vxdt", "item");
    folder.write("users/alice/temp/1.wav", "take");
    const auto own_files = [&] {
        QStringList files;
        for (const char* file :
             {"user.vxdb", "syntax_lib/list.txt", "books.vxmi", "download/77.vxdt", "temp/1.wav"})
            files += folder.read(QString("users/alice/") + file);
        return files;
    };
    const QStringList before = own_files();

    w_main& w = open_window();
    choose_user("alice");
    QTest::mouseClick(w.cb_3, Qt::LeftButton);

    const QString own = " (its ID names your own files)";
    EXPECT_EQ(items_of(*w.lb_1),
              QStringList({"skip:Temp" + own, "skip:books.vxmi" + own, "skip:download" + own,
                           "skip:syntax_lib" + own, "skip:user.vxdb" + own,
                           "skip:Downloading.txt (names your own files)",
                           "skip:user.vxdb (names your own files)"}));
    EXPECT_EQ(own_files(), before);
    EXPECT_EQ(entries_of(folder.file("users/alice")),
              QStringList({"books.vxmi", "download", "syntax_lib", "temp", "user.vxdb"}));
    EXPECT_EQ(entries_of(folder.file("install")).size(), 7);
}

TEST_F(InstallerWindow, FinishAfterEverythingWasInstalledLeavesNoDeliveryFolder) {
    const QByteArray list = "1\tClass\n7\tBook A\n101\tLesson 1\t7\t1\n";
    folder.write("install/books.vxmi", list);
    write_pack(folder.file("install/101.vxp"), {{"index.htm", "new"}});
    w_main& w = open_window();
    choose_user("bob");
    QTest::mouseClick(w.cb_3, Qt::LeftButton);
    EXPECT_EQ(items_of(*w.lb_1), QStringList({"ok:Book A-->Lesson 1"}));
    EXPECT_EQ(folder.read("users/bob/books.vxmi"), list);
    EXPECT_EQ(folder.read("users/bob/101/index.htm"), "new");
    QTest::mouseClick(w.cb_5, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window; }));
    EXPECT_FALSE(QFile::exists(folder.file("install")));
}

TEST_F(InstallerWindow, AnEmptyOrMissingDeliveryIsSaidSoAndAnEarlyCloseRemovesNothing) {
    QDir(folder.file("install")).removeRecursively();
    w_main& w = open_window();
    const QString nothing = "Nothing to install: put lesson packs (.vxp) and lesson lists (.vxmi) "
                            "into " +
                            folder.file("install/") + " and start the installer again.";
    EXPECT_TRUE(w.mle_1->toPlainText().startsWith(nothing + "\n\n"));
    EXPECT_TRUE(QFileInfo(folder.file("install")).isDir());
    choose_user("bob");
    QTest::mouseClick(w.cb_3, Qt::LeftButton);
    // Empty, not busy.
    EXPECT_GT(w.hpb_1->maximum(), 0);
    EXPECT_EQ(w.hpb_1->value(), 0);
    EXPECT_EQ(w.st_2->text(), "install:finish!");
    EXPECT_EQ(items_of(*w.lb_1), QStringList{nothing});
    EXPECT_EQ(shown_page(), w.tabpage_3);

    // A second window closed before its loop ran leaves the delivery alone.
    window->close();
    EXPECT_TRUE(testing_support::wait_for([&] { return !window; }));
    folder.write("install/101.vxp", "pack");
    w_main& again = open_window();
    QTest::mouseClick(again.cb_2, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window; }));
    EXPECT_EQ(folder.read("install/101.vxp"), "pack");
}

} // namespace

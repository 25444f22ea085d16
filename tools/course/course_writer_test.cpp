/*
 * Writes one small lesson into a temporary folder and reads the result back: the lists, INI
 * entries, pictures, page, sounds and pack. The voice and the stroke drawing are replaced by
 * functions that write the text they were given, so file contents show which sentence or word each
 * file was made for. The last test stands apart from the fixture and checks the zip writer by
 * itself.
 */
#include "tools/course/course_writer.h"

#include "platform/core/profile.h"
#include "tools/course/lesson_pack.h"
#include "tools/course/testing/course_test_files.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Built to catch mix-ups: role b is declared before a, but a speaks first, c never speaks, and two
// sentences share the same Chinese. The "<", ">" and "&" in some texts are for the escaping test.
// The result is dereferenced unchecked, so the source must stay valid.
course::Course sample() {
    QString error;
    return *course::read_course(QStringLiteral("class = 10 | Beginner | 20261214\n"
                                               "role = b | 乙 | Yǐ | #445566 | bun\n"
                                               "role = a | 甲 | Jiǎ | #112233 | short\n"
                                               "role = c | 丙 | Bǐng | #778899 | grey\n"
                                               "material = 1001 | Book <one> | 1\n"
                                               "lesson = 100101 | Lesson 1 | 1\n"
                                               "title = 你好 | nǐ hǎo | hello\n"
                                               "line = a | 你好！ | Nǐ hǎo! | Hello & <welcome>!\n"
                                               "line = b | 你好！ | Nǐ hǎo! | Hi!\n"
                                               "line = a | 再见！ | Zàijiàn! | Bye!\n"
                                               "word = 你好 | nǐ hǎo | phrase | hello\n"),
                                &error);
}

// Writes the text as the "sound", so a test sees what was said where.
bool fake_say(const QString& wave, const QString& text) {
    return course::write_file(wave, text.toUtf8());
}

// The "movie" of a text names it, so a test sees which word it belongs to.
std::optional<QByteArray> fake_animate(const QString& text) {
    return "movie of " + text.toUtf8();
}

// A new fixture is made for each test, so each has its own folder. `folder` is built from `dir`
// and must be declared after it; its closing "/" is needed because the writer appends file names
// directly.
struct WrittenLesson : testing::Test {
    QTemporaryDir dir;
    course::Course course = sample();
    QString folder = dir.path() + QStringLiteral("/100101/");
    QString write(const course::Say& say = fake_say,
                  const course::Animate& animate = fake_animate) {
        return course::write_lesson_folder(course, course.materials[0],
                                           course.materials[0].lessons[0], folder, say, animate);
    }
};

TEST_F(WrittenLesson, HoldsEveryFileWithTheListsAsTheStudyWindowsReadThem) {
    // An empty text means success; on failure the comparison prints the writer's message.
    ASSERT_EQ(write(), "");
    EXPECT_EQ(list_rows(folder + "jresourcefile/sentsfile.txt"),
              (QList<QStringList>{
                  {"你好！", "jresourcefile/s1.wav", "a", "Nǐ hǎo!", "Hello & <welcome>!"},
                  {"你好！", "jresourcefile/s2.wav", "b", "Nǐ hǎo!", "Hi!"},
                  {"再见！", "jresourcefile/s3.wav", "a", "Zàijiàn!", "Bye!"}}));
    // Roles in the order they first speak; the silent role c has no row.
    EXPECT_EQ(list_rows(folder + "jresourcefile/rolefile.txt"),
              (QList<QStringList>{{"a", "甲", "jresourcefile/role_a.png"},
                                  {"b", "乙", "jresourcefile/role_b.png"}}));
    // The empty sixth column between the movie and the sound is expected, so the row has seven
    // columns.
    EXPECT_EQ(list_rows(folder + "jresourcefile/newwordfile.txt"),
              (QList<QStringList>{{"你好", "nǐ hǎo", "phrase", "hello", "jresourcefile/w1.swf", "",
                                   "jresourcefile/w1.wav"}}));
    EXPECT_EQ(read_profile_string(folder + "version.ini", "Parse", "VerID", "none"), "0001");
    for (const char* key :
         {"allread", "actread", "followread", "newword", "syntax", "exercise", "singlestens"}) {
        // Goes from the INI entry to the file it names. A missing key gives the default "", and a
        // missing or unreadable file a null image, so either one fails the check below.
        const QString picture =
            read_profile_string(folder + "style.ini", "CLIENT_BACKIMAGE", key, "");
        EXPECT_FALSE(QImage(folder + picture).isNull()) << key;
    }
    for (const char* role : {"a", "b"})
        EXPECT_EQ(QImage(folder + "jresourcefile/role_" + role + ".png").width(), 128) << role;
    EXPECT_FALSE(QFile::exists(folder + "jresourcefile/role_c.png"));
    // The third sentence's text in the third file shows that numbering starts at 1 and follows the
    // dialogue.
    EXPECT_EQ(file_bytes(folder + "jresourcefile/s3.wav"), "再见！");
    EXPECT_EQ(file_bytes(folder + "jresourcefile/w1.wav"), "你好");
    EXPECT_EQ(file_bytes(folder + "jresourcefile/w1.swf"), "movie of 你好");
}

TEST_F(WrittenLesson, PageShowsEverySentenceWithItsSoundAndPictureAndEscapesTheTexts) {
    ASSERT_EQ(write(), "");
    const QString page = QString::fromUtf8(file_bytes(folder + "main.html"));
    EXPECT_TRUE(page.contains("Hello &amp; &lt;welcome&gt;!"));
    EXPECT_TRUE(page.contains("Book &lt;one&gt;"));
    // Together with the escaped form found above, this shows the raw text appears nowhere on the
    // page as a tag.
    EXPECT_FALSE(page.contains("<welcome>"));
    for (const char* name : {"jresourcefile/s1.wav", "jresourcefile/s3.wav", "jresourcefile/w1.wav",
                             "jresourcefile/role_a.png", "jresourcefile/role_b.png"})
        EXPECT_TRUE(page.contains(name)) << name;
    // The second speaker's bubbles stand on the right.
    EXPECT_TRUE(page.contains("class=\"line right\" id=\"s2\""));
    // The third sentence is by the first speaker again, so the side follows the speaker and does
    // not simply alternate line by line.
    EXPECT_TRUE(page.contains("class=\"line\" id=\"s3\""));
    // The study window acts on the marked elements and switches the display.
    for (const char* mark : {"softtype=\"allread\"", "softtype=\"fllowread\"",
                             "softtype=\"roleread\"", "softtype=\"newwords1\" softsrcfile=",
                             "softtype=\"newwords\" softsrcfile=", "function getMenuNote(n, d)"})
        EXPECT_TRUE(page.contains(mark)) << mark;
}

TEST_F(WrittenLesson, ReplacesAnOlderFolderAndNamesASoundTheVoiceCouldNotMake) {
    // Makes the lesson folder along with "old", which the next line needs because write_file
    // creates no folders. The older content thus has both a file and a subfolder.
    ASSERT_TRUE(QDir().mkpath(folder + "old"));
    ASSERT_TRUE(course::write_file(folder + "stale.txt", "x"));
    ASSERT_EQ(write(), "");
    EXPECT_FALSE(QFile::exists(folder + "stale.txt"));
    EXPECT_FALSE(QDir(folder + "old").exists());

    // Fails for the last sentence alone, so the message must name s3.wav and not just the first
    // sound.
    const QString error = write([](const QString& wave, const QString& text) {
        return text != "再见！" && fake_say(wave, text);
    });
    EXPECT_EQ(error, "cannot speak " + folder + "jresourcefile/s3.wav");

    // The sounds succeed this time, so the writer gets as far as the movies, and the message names
    // the word instead of a file.
    const QString unanimated =
        write(fake_say, [](const QString&) { return std::optional<QByteArray>(); });
    EXPECT_EQ(unanimated, "no strokes for 你好");
}

TEST_F(WrittenLesson, PackUnpacksIntoTheSameFolderTree) {
    ASSERT_EQ(write(), "");
    // Lies beside the lesson folder, not in it; otherwise it would be counted among the folder's
    // files in the comparison below. It is filled with other bytes first, so write_pack has to
    // replace an existing file.
    const QString pack = dir.path() + "/100101.vxp";
    ASSERT_TRUE(course::write_file(pack, "an older pack"));
    ASSERT_TRUE(course::write_pack(folder, pack));
    const FileTree entries = pack_entries(pack);
    // Guards the comparison below, which would also pass if both trees were empty.
    EXPECT_TRUE(entries.count("jresourcefile/sentsfile.txt"));
    EXPECT_EQ(entries, files_under(folder));
}

// Archives made again from the same entries are the same bytes, whenever
// they are made; entries compressed already may be stored as they are.
TEST(ZipArchive, SameEntriesGiveTheSameBytesAndStoredEntriesStayAsTheyAre) {
    QTemporaryDir dir;
    // A thousand equal bytes shrink well, so "a.txt" is the entry whose compression method is
    // looked up below.
    const course::ZipEntries entries = {{"a.txt", QByteArray(1000, 'a')}, {"b.swf", "CWS..."}};
    for (const course::ZipMethod method : {course::ZipMethod::deflate, course::ZipMethod::store}) {
        const bool stored = method == course::ZipMethod::store;
        SCOPED_TRACE(stored ? "store" : "deflate");
        const QString first = dir.filePath("first.zip"), second = dir.filePath("second.zip");
        ASSERT_TRUE(course::write_zip(first, entries, method));
        ASSERT_TRUE(course::write_zip(second, entries, method));
        QFile a(first), b(second);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Compares the whole archives, so a difference in entry order, dates or other header data
        // would show as well as one in the contents.
        EXPECT_EQ(a.readAll(), b.readAll());

        zip_t* archive = zip_open(QFile::encodeName(first).constData(), ZIP_RDONLY, nullptr);
        ASSERT_NE(archive, nullptr);
        zip_stat_t entry;
        // The status fields are read only after this has succeeded, since zip_stat fills them in.
        ASSERT_EQ(zip_stat(archive, "a.txt", 0, &entry), 0);
        EXPECT_EQ(entry.comp_method, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
        // Dated long before it was written, so a second later gives the same.
        EXPECT_LT(entry.mtime, QDateTime::currentSecsSinceEpoch() - 24 * 3600);
        // Closed before the next round, which writes first.zip again with the other method.
        zip_close(archive);
    }
}

} // namespace

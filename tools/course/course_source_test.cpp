#include "tools/course/course_source.h"

#include <gtest/gtest.h>

namespace {

// Not a complete course by itself: its material has no lesson yet, which one of the refused cases
// relies on.
const QString header = QStringLiteral("class = 10 | Beginner | 20261214\n"
                                      "role = a | 甲 | Jiǎ | #112233 | short\n"
                                      "role = b | 乙 | Yǐ | #445566 | bun\n"
                                      "material = 1001 | Book one | 1\n");
// The least a lesson needs to be accepted: its own line, a title and one line of dialogue.
const QString lesson = QStringLiteral("lesson = 100101 | Lesson 1 | 1\n"
                                      "title = 你好 | nǐ hǎo | hello\n"
                                      "line = a | 你好！ | Nǐ hǎo! | Hello!\n");

TEST(CourseSource, ReadsClassRolesMaterialsLessonsLinesAndWordsInOrder) {
    QString error;
    // Mixes in what the reader must pass over: a comment, a blank line, a "\r\n" ending, and a tab
    // and spaces around the order of the second material's lesson.
    const auto course =
        course::read_course(QStringLiteral("# a comment\n\n") + header + lesson +
                                QStringLiteral("scene = They meet.\n"
                                               "line = b | 你好！ | Nǐ hǎo! | Hi!\r\n"
                                               "word = 你好 | nǐ hǎo | phrase | hello\n"
                                               "material = 1002 | Book two | 2\n"
                                               "lesson = 100201 | Lesson 1 | \t1 \n"
                                               "title = 再见 | zàijiàn | bye\n"
                                               "line = b | 再见 | Zàijiàn | Bye\n"),
                            &error);
    // Stops the test here when the source was refused, since the lines below look into the
    // optional; the reader's message is then printed.
    ASSERT_TRUE(course) << error.toStdString();
    EXPECT_EQ(course->class_id, "10");
    EXPECT_EQ(course->class_name, "Beginner");
    EXPECT_EQ(course->gxsj, "20261214");
    ASSERT_EQ(course->roles.size(), 2);
    EXPECT_EQ(course->roles[1].hair, "bun");
    ASSERT_EQ(course->materials.size(), 2);
    const course::Lesson& first = course->materials[0].lessons.at(0);
    EXPECT_EQ(first.title.english, "hello");
    EXPECT_EQ(first.scene, "They meet.");
    ASSERT_EQ(first.lines.size(), 2);
    EXPECT_EQ(first.lines[1].role, "b");
    EXPECT_EQ(first.lines[1].english, "Hi!");
    ASSERT_EQ(first.words.size(), 1);
    EXPECT_EQ(first.words[0].kind, "phrase");
    // Written as "\t1 " in the source, so this shows that tabs and spaces around a field are cut
    // off.
    EXPECT_EQ(course->materials[1].lessons.at(0).order, "1");
}

TEST(CourseSource, ReadsPatternsWithTheirExamplesAndTheThreeKindsOfQuestion) {
    QString error;
    const auto course = course::read_course(
        header + lesson +
            QStringLiteral("point = jiao | A 叫 B | A jiào B | A is called B | Names.\n"
                           "example = 我叫安娜。 | Wǒ jiào Ānnà. | I'm Anna.\n"
                           "choice = 10 | 你好！ | Hello! | hello | goodbye | thanks\n"
                           "fill = 20 | 我__李华。 | Wǒ jiào Lǐ Huá. | I'm Li Hua. | 叫\n"
                           "order = 30 | I'm Anna. | 我 / 叫 / 安娜\n"),
        &error);
    ASSERT_TRUE(course) << error.toStdString();
    const course::Lesson& read = course->materials[0].lessons.at(0);
    ASSERT_EQ(read.points.size(), 1);
    EXPECT_EQ(read.points[0].explanation, "Names.");
    ASSERT_EQ(read.points[0].examples.size(), 1);
    EXPECT_EQ(read.points[0].examples[0].english, "I'm Anna.");
    ASSERT_EQ(read.questions.size(), 3);
    // The order of the source is kept, so the right option comes first.
    EXPECT_EQ(read.questions[0].answers, (QStringList{"hello", "goodbye", "thanks"}));
    EXPECT_EQ(read.questions[1].answers, QStringList{"叫"});
    // The spaces around each "/" in the source are gone from the pieces.
    EXPECT_EQ(read.questions[2].answers, (QStringList{"我", "叫", "安娜"}));
    EXPECT_EQ(read.questions[2].score, "30");
}

TEST(CourseSource, RefusesWhatWouldMakeBrokenLessonFilesAndSaysWhere) {
    struct Case {
        const char* name;
        QString text;
        // The beginning of the expected message, not the whole of it, so the rest may be reworded
        // without touching the table.
        const char* error;
    };
    const Case cases[] = {
        {"unknown key", header + lesson + "colour = red\n", "line 8: unknown key"},
        {"no equals sign", header + "lesson 100101\n", "line 5: no \"key = fields\""},
        {"too few fields", header + "lesson = 100101 | Lesson 1\n", "line 5: 3 fields wanted"},
        {"empty field", header + "lesson = 100101 |  | 1\n", "line 5: an empty field"},
        {"tab in a field", header + lesson + "word = 你\t好 | a | b | c\n", "line 8: a tab"},
        {"id climbing out", header + "lesson = .. | L | 1\n", "line 5: the id must be plain"},
        {"id with a slash", header + "lesson = a/b | L | 1\n", "line 5: the id must be plain"},
        {"order not a number", header + "lesson = 1 | L | first\n", "line 5: the id must be"},
        {"id taken", header + lesson + "lesson = 1001 | L | 2\n", "line 8: the id 1001 is taken"},
        {"second class", header + "class = 11 | C | 1\n", "line 5: a second class"},
        {"material before class", "material = 1 | M | 1\n", "line 1: a material or lesson"},
        {"lesson before material", header.section(u'\n', 0, 2) + "\nlesson = 1 | L | 1\n",
         "line 4: a lesson before its material"},
        {"line before lesson", header + "line = a | 你 | nǐ | you\n", "line 5: \"line\" before"},
        {"unknown role", header + lesson + "line = c | 你 | nǐ | you\n", "line 8: no role \"c\""},
        {"bad colour", "class = 1 | C | 1\nrole = a | A | a | red | short\n", "line 2: a role"},
        {"lesson without lines", header + "lesson = 100101 | L | 1\ntitle = a | b | c\n",
         "the lesson 100101 needs a title and lines"},
        {"material without lessons", header, "the material 1001 has no lesson"},
        {"example before point", header + lesson + "example = 你 | nǐ | you\n",
         "line 8: an example before its point"},
        {"point id taken",
         header + lesson + "point = p | a | b | c | d\npoint = p | a | b | c | d\n",
         "line 9: the point id p is taken"},
        {"score not a number", header + lesson + "choice = ten | a | b | c | d | e\n",
         "line 8: a question's score"},
        {"fill without a blank", header + lesson + "fill = 10 | 我叫 | a | b | c\n",
         "line 8: a fill-in question needs"},
        {"order of one piece", header + lesson + "order = 10 | I | 我\n",
         "line 8: an ordering question needs"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, as all cases share the same two checks.
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by an earlier one cannot make this one pass.
        QString error;
        EXPECT_FALSE(course::read_course(c.text, &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
}

} // namespace

/*
 * Checks lessonexists against real files and folders: a folder is enough to make a lesson present,
 * and some ids are refused although their target exists.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/library/lesson_presence.h"

#include <QDir>

namespace {

class LessonPresence : public AppFolderTest {
  protected:
    LessonPresence() { g_currentuser.mid = "learner"; }
};

TEST_F(LessonPresence, OnlyAFolderOfItsOwnInTheUserFolderIsPresent) {
    folder.write("users/learner/empty_lesson/.keep", "");
    // Writing the file created the folder as well; removing it leaves an empty folder, which still
    // counts.
    QDir(folder.file("users/learner/empty_lesson")).remove(".keep");
    folder.write("users/learner/file_lesson", "not a folder");
    // Both "a/b" and "../other" now exist on disk, so only the check of the id can turn them down.
    folder.write("users/learner/a/b/main.html", "");
    folder.write("users/other/main.html", "");
    const struct {
        const char* id;
        bool present;
    } cases[] = {
        {"empty_lesson", true},
        {"file_lesson", false},
        {"missing", false},
        // Ids that would name the user folder itself or a folder elsewhere.
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"../other", false},
        {"a\\b", false},
        {"empty_lesson\n", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(lessonexists(QString::fromUtf8(row.id)), row.present);
    }
}

TEST_F(LessonPresence, NoLessonIsPresentWithoutAUser) {
    folder.write("lesson/main.html", "");
    g_currentuser.mid = "";
    EXPECT_FALSE(lessonexists("lesson"));
}

} // namespace

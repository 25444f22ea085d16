/*
 * Runs lesson_file and lesson_media_file over tables of names, against real files and links in a
 * scratch folder. The first table covers how a name becomes a path and which names lead nowhere,
 * the second the type filter that lesson_media_file puts on top of that result. A null table entry
 * stands for an empty result.
 */
#include "client/lesson_files/lesson_files.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

TEST(LessonFiles, NamesResolveInsideTheLessonFolderWithSlashesAndAnyLetterCase) {
    ScratchFolder folder;
    folder.write("lesson/Movie/Intro.MP4", "x");
    folder.write("lesson/sound/a.mp3", "x");
    // Both files exist side by side only where the file system tells letter case apart.
    // entry_named must then return the exact one, not the first match in name order.
    folder.write("lesson/sound/A.mp3", "x");
    folder.write("other.swf", "x");
    // The link's target has to exist: QFileInfo::exists follows links, so the walk up from the
    // missing out/x.swf stops at Out, whose canonical path is not under lesson.
    QDir().mkpath(folder.path() + "elsewhere");
    QFile::link(folder.path() + "other.swf", folder.path() + "lesson/link.swf");
    QFile::link(folder.path() + "elsewhere", folder.path() + "lesson/Out");
    const QString lesson = folder.path() + "lesson/";
    const struct {
        const char* name;
        const char* resolved;                    // inside the lesson folder; nullptr for nothing
    } cases[] = {{"flash/a.swf", "flash/a.swf"}, // need not exist
                 {"flash\\a.swf", "flash/a.swf"},
                 {"movie\\intro.mp4", "Movie/Intro.MP4"},
                 {"MOVIE/INTRO.mp4", "Movie/Intro.MP4"},
                 {"sound/A.mp3", "sound/A.mp3"}, // the exact name wins
                 {"sound/a.mp3", "sound/a.mp3"},
                 {"sound/../Movie/Intro.MP4", "Movie/Intro.MP4"},
                 {"../other.swf", nullptr},
                 {"..\\other.swf", nullptr},
                 {"sound/../../other.swf", nullptr},
                 {"/etc/passwd", nullptr},
                 {"link.swf", nullptr},
                 {"out/x.swf", nullptr}, // a linked folder leading out
                 {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null and an empty QString compare equal, so a refused name may give either.
        EXPECT_EQ(lesson_file(lesson, QString::fromUtf8(c.name)),
                  c.resolved ? lesson + QString::fromUtf8(c.resolved) : QString());
    }
    EXPECT_EQ(lesson_file(QString(), "a.swf"), QString());
}

TEST(LessonFiles, OnlyLessonFileTypesOpenAsMedia) {
    ScratchFolder folder;
    // The refused types are on disk too, so the suffix check refuses them and not a missing file:
    // page.HTML finds Page.html, and html is not in the list.
    for (const char* name : {"sound/a.MP3", "Page.html", "old.htm", "run.desktop", "script.sh",
                             "tool", "pic.svg", "note.txt", "book.pdf", "clip.wmv", "face.jpg"})
        folder.write(QStringLiteral("lesson/") + name, "x");
    // It exists and has an accepted type, so only its place outside the lesson folder can refuse
    // it.
    folder.write("other.mp3", "x");
    const QString lesson = folder.path() + "lesson/";
    const struct {
        const char* name;
        const char* opens; // nullptr for refused
    } cases[] = {{"Sound\\A.mp3", "sound/a.MP3"},
                 {"note.txt", "note.txt"},
                 {"book.pdf", "book.pdf"},
                 {"clip.wmv", "clip.wmv"},
                 {"face.jpg", "face.jpg"},
                 {"page.HTML", nullptr},
                 {"old.htm", nullptr},
                 {"run.desktop", nullptr},
                 {"script.sh", nullptr},
                 {"tool", nullptr},
                 {"pic.svg", nullptr},
                 {"sound", nullptr},
                 {"missing.mp3", nullptr},
                 {"../other.mp3", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lesson_media_file(lesson, QString::fromUtf8(c.name)),
                  c.opens ? lesson + QString::fromUtf8(c.opens) : QString());
    }
}

} // namespace

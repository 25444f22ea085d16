#pragma once

// A scratch application folder with the delivered page templates and the
// sample lesson 100101 of the learner "learner", for the exercise pages.
#include "client/app/testing/app_test_fixture.h"
#include "client/app/workpaths.h"
#include "platform/testing/lesson_page_input.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

inline void copy_tree(const QString& from, const QString& to) {
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
    }
}

class ExercisePagesTest : public AppFolderTest {
  protected:
    ExercisePagesTest() {
        g_curlanguageinifille = "en.ini";
        g_currentuser.mid = "learner";
        set_up_application_folder(lesson());
        host.resize(1100, 760);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    QString lesson() const { return folder.file("users/learner/100101/"); }

    // Sets the application folder up again in the folder of that name, the
    // sample lesson in a lesson folder of that name too; the lesson folder.
    QString lesson_in_folders_named(const QString& name) {
        g_currentdir = folder.file(name + u'/');
        const QString lesson = g_currentdir + "users/learner/" + name + u'/';
        set_up_application_folder(lesson);
        return lesson;
    }

    // The page's answer to the script, as text.
    static QString page_text(platform::LessonPageView& view, const QString& script) {
        return testing_support::query_page(view, script).value.toString();
    }

    QWidget host;

  private:
    static void set_up_application_folder(const QString& lesson) {
        copy_tree(MORIVANTA_RESOURCES_DIR "/language/", g_currentdir + "language/");
        copy_tree(MORIVANTA_RESOURCES_DIR "/Resource/", g_currentdir + "Resource/");
        copy_tree(MORIVANTA_APP_DIR "/users/demo/100101/", lesson);
    }
};

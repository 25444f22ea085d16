/*
 * Drives deletion through the panel as a learner would: select an item, call deletecurrentitem and
 * let a message box service answer the questions. The tests then compare the returned number, the
 * folders and list files on disk, the tree's items and the boxes shown. Tree and disk are checked
 * separately because a deleted lesson keeps its item, with memo "no", while its folder is gone.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_items.h"
#include "client/study/testing/study_window_closing.h"
#include "client/study/w_study.h"
#include "platform/core/files.h"
#include "platform/testing/event_wait.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>

namespace {

using testing_support::ScriptedMessageBoxes;

// A material of three lessons, the first two present; the panel shows it.
class LessonDelete : public AppFolderTest {
  protected:
    // The panel member is constructed before this body but leaves its tree empty, so the user id
    // and files can be set first and the tree built from them last. l3 gets no folder and so
    // counts as missing.
    LessonDelete() {
        g_currentuser.mid = "learner";
        folder.write("users/learner/pack-1.vxmi",
                     "c1\tClass\t1\nm1\tBook\tc1\t1\n"
                     "l1\tOne\tm1\t1\nl2\tTwo\tm1\t2\nl3\tThree\tm1\t3\n");
        folder.write("users/learner/l1/main.html", "<p>1</p>");
        folder.write("users/learner/l2/main.html", "<p>2</p>");
        panel.initializtion_locallessons();
    }
    // This body runs before boxes and panel are destroyed. open_for_study looks the study window
    // up globally, so one left open could stop a deletion in a later test.
    ~LessonDelete() override { EXPECT_TRUE(close_study_window()); }

    QTreeWidgetItem* root() const { return panel.tv_1->topLevelItem(0); }
    QTreeWidgetItem* material() const { return root()->child(0)->child(0); }
    // As a learner opens the material to reach its lessons.
    QTreeWidgetItem* lesson(int i) const {
        // Expanding makes the panel's itemexpanded call make_waiting_items before child(i) is
        // read.
        material()->setExpanded(true);
        return material()->child(i);
    }
    int delete_selected(QTreeWidgetItem* item) {
        panel.tv_1->setCurrentItem(item);
        return panel.deletecurrentitem();
    }
    bool present(const char* id) const {
        return directory_exists(folder.file(QString("users/learner/") + id));
    }
    void study(const QString& lessonid) {
        window_open<w_study>()->setcurrentlesson(lessonid, lessonid);
    }
    // A lesson folder that is a link to a folder elsewhere cannot be deleted.
    void make_undeletable(const char* id) {
        // The real folder goes first because QFile::link does not replace an existing name. The
        // tree is not rebuilt here, so the item's memo stays "yes" and the deletion is still
        // tried.
        QDir(folder.file(QString("users/learner/") + id)).removeRecursively();
        folder.write("elsewhere/keep.txt", "keep");
        ASSERT_TRUE(
            QFile::link(folder.file("elsewhere"), folder.file(QString("users/learner/") + id)));
    }

    ScriptedMessageBoxes boxes;
    control_locallessons panel{nullptr};
};

TEST_F(LessonDelete, ALessonGoesOnlyAfterYesAndStaysListedAsMissing) {
    // confirmed takes only 1 as Yes, so 2 is a No.
    boxes.answer_next(2);
    EXPECT_EQ(delete_selected(lesson(0)), 0);
    EXPECT_TRUE(present("l1"));
    EXPECT_EQ(item_data(lesson(0)).memo, "yes");

    boxes.answer_next(1);
    EXPECT_EQ(delete_selected(lesson(0)), 1);
    EXPECT_FALSE(present("l1"));
    EXPECT_EQ(item_data(lesson(0)).memo, "no");
    EXPECT_EQ(item_picture(lesson(0)), picture_lesson_missing);
    EXPECT_EQ(lesson(0)->text(0), "One");
    EXPECT_TRUE(file_exists(folder.file("users/learner/pack-1.vxmi")));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.shown()[1].icon, MessageIcon::Question);

    // A missing lesson asks nothing.
    EXPECT_EQ(delete_selected(lesson(2)), 1);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(LessonDelete, ALessonOpenForStudyOrThatCannotGoStays) {
    study("l1");
    boxes.answer_next(1);
    EXPECT_EQ(delete_selected(lesson(0)), 0);
    EXPECT_TRUE(present("l1"));
    // The question comes first and the message about the open lesson second, so the label is in
    // the box at index 1.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].text.startsWith("\"One\""));

    make_undeletable("l2");
    boxes.answer_next(1);
    // delete_lesson returns 1 even when the folder stays, and shows no message about it: only the
    // question raises the box count, from 2 to 3.
    EXPECT_EQ(delete_selected(lesson(1)), 1);
    EXPECT_TRUE(present("l2"));
    EXPECT_EQ(item_data(lesson(1)).memo, "yes");
    EXPECT_EQ(folder.read("elsewhere/keep.txt"), "keep");
    EXPECT_EQ(boxes.shown().size(), 3u);
}

TEST_F(LessonDelete, AMaterialGoesWithItsLessonsAndListFileAfterYes) {
    boxes.answer_next(2);
    EXPECT_EQ(delete_selected(material()), 0);
    EXPECT_TRUE(present("l1"));

    boxes.answer_next(1);
    EXPECT_EQ(delete_selected(material()), 1);
    EXPECT_FALSE(present("l1"));
    EXPECT_FALSE(present("l2"));
    EXPECT_FALSE(file_exists(folder.file("users/learner/pack-1.vxmi")));
    // Only the material's node is removed; the emptied class stays until the tree is built again.
    EXPECT_EQ(root()->child(0)->childCount(), 0);
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(LessonDelete, AMaterialWithALessonThatCannotGoKeepsItsListAndNamesTheLesson) {
    make_undeletable("l2");
    boxes.answer_next(1);
    EXPECT_EQ(delete_selected(material()), 1);
    EXPECT_FALSE(present("l1"));
    EXPECT_EQ(item_data(lesson(0)).memo, "no");
    EXPECT_TRUE(present("l2"));
    EXPECT_EQ(item_data(lesson(1)).memo, "yes");
    EXPECT_TRUE(file_exists(folder.file("users/learner/pack-1.vxmi")));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].text.endsWith("\"Two\""));
    EXPECT_FALSE(boxes.shown()[1].text.contains("One"));
}

TEST_F(LessonDelete, AMaterialWithALessonOpenForStudyStopsThere) {
    study("l2");
    boxes.answer_next(1);
    // The loop takes the children in order: l1 is deleted, then l2 is found open and
    // delete_material returns 0 before it reaches the list file and the node. A 0 therefore does
    // not mean that nothing was deleted.
    EXPECT_EQ(delete_selected(material()), 0);
    EXPECT_FALSE(present("l1"));
    EXPECT_TRUE(present("l2"));
    EXPECT_TRUE(file_exists(folder.file("users/learner/pack-1.vxmi")));
    EXPECT_EQ(root()->child(0)->childCount(), 1);
}

// A list can name an entry after the learner's own files; they look present.
TEST_F(LessonDelete, AnEntryNamedLikeTheLearnersOwnFilesIsRefusedWithAMessage) {
    folder.write("users/learner/pack-2.vxmi", "c1\tClass\t1\nm2\tMine\tc1\t2\n"
                                              "syntax_lib\tNotes\tm2\t1\ntemp\tTemp\tm2\t2\n"
                                              "l5\tFive\tm2\t3\n");
    folder.write("users/learner/syntax_lib/list.txt", "my notes");
    folder.write("users/learner/temp/1.wav", "take");
    folder.write("users/learner/l5/main.html", "<p>5</p>");
    panel.initializtion_locallessons();
    QTreeWidgetItem* mine = root()->child(0)->child(1);
    mine->setExpanded(true);
    ASSERT_EQ(item_data(mine->child(0)).memo, "yes");

    // No answer is queued: is_own_files refuses the entry before confirmed is reached, so the one
    // box has just an Ok button.
    EXPECT_EQ(delete_selected(mine->child(0)), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(boxes.shown()[0].text.endsWith(" \"Notes\"")) << qPrintable(boxes.shown()[0].text);
    EXPECT_EQ(item_data(mine->child(0)).memo, "yes");

    boxes.answer_next(1);
    EXPECT_EQ(delete_selected(mine), 1);
    // The earlier refusal, the question for the material and the message listing the refused
    // entries make 3. Refused entries do not hold back the list file, unlike lessons whose folder
    // could not be deleted.
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_TRUE(boxes.shown()[2].text.endsWith(" \"Notes\", \"Temp\""))
        << qPrintable(boxes.shown()[2].text);
    EXPECT_FALSE(present("l5"));
    EXPECT_EQ(folder.read("users/learner/syntax_lib/list.txt"), "my notes");
    EXPECT_EQ(folder.read("users/learner/temp/1.wav"), "take");
    EXPECT_FALSE(file_exists(folder.file("users/learner/pack-2.vxmi")));
    EXPECT_EQ(root()->child(0)->childCount(), 1);
}

TEST_F(LessonDelete, TheRootTheClassesAndNoSelectionDeleteNothing) {
    EXPECT_EQ(delete_selected(root()), -1);
    // A class has none of the styles that delete_tree_item acts on and gives 1, as a null item
    // does; only the root gives -1.
    EXPECT_EQ(delete_selected(root()->child(0)), 1);
    panel.tv_1->setCurrentItem(nullptr);
    EXPECT_EQ(panel.deletecurrentitem(), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(present("l1"));
}

// Rebuilds the panel's tree while the question is open, as a downloader
// report arriving then would, and answers Yes.
class RebuildingBoxes final : public platform::MessageBoxService {
  public:
    explicit RebuildingBoxes(control_locallessons& panel) : panel_(panel) {}
    int show(const platform::MessageRequest&) override {
        // m_deleting is set while the question is open, so this call only sets m_rebuild_waiting
        // and returns.
        panel_.initializtion_locallessons();
        return 1;
    }

  private:
    control_locallessons& panel_;
};

TEST_F(LessonDelete, ARebuildAskedForDuringTheQuestionRunsAfterTheDeletion) {
    auto previous = platform::set_message_box_service(std::make_unique<RebuildingBoxes>(panel));
    const int builds = panel.builds();
    EXPECT_EQ(delete_selected(material()), 1);
    platform::set_message_box_service(std::move(previous));
    // The postponed call returned before it reached ++m_builds, so the count rises by one, for the
    // build that follows the finished deletion.
    EXPECT_EQ(panel.builds(), builds + 1);
    EXPECT_FALSE(present("l1"));
    // The rebuilt tree no longer lists the material, nor its class.
    EXPECT_EQ(root()->childCount(), 0);
}

} // namespace

#include "client/library/lesson_delete.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/library/lesson_tree_items.h"
#include "client/study/w_study.h"
#include "platform/files.h"
#include "platform/folder_delete.h"
#include "platform/message_box.h"

#include <QStringList>
#include <QTreeWidgetItem>

namespace {

bool confirmed(const QString& question) {
    return message_box(getlanguagevalue("WMAIN", "msgtHint"), question, MessageIcon::Question,
                       MessageButtons::YesNo) == 1;
}

// Says so when the study window shows the lesson of `item`.
bool open_for_study(const QTreeWidgetItem* item) {
    const w_study* study = global_window<w_study>();
    if (!study || study->getcurrentlessonid() != item_data(item).value)
        return false;
    message_box(getlanguagevalue("WMAIN", "msgtHint"),
                u'"' + item->text(0) + u'"' + getlanguagevalue("WMAIN", "msgqDeleteLessonError"));
    return true;
}

// Removes the lesson's folder, content first. An id that names no folder of
// its own is never deleted: it could name the user folder or one outside.
bool delete_lesson_folder(const QString& lessonid) {
    if (!is_plain_folder_name(lessonid))
        return false;
    const QString folder = getcuruserfileaddr(lessonid);
    return DeleteDir(folder) == 1 && remove_directory(folder) == 1;
}

void mark_missing(QTreeWidgetItem* item) {
    sr_treeitemdata data = item_data(item);
    data.memo = QStringLiteral("no");
    set_item_data(item, data);
    set_item_picture(item, picture_lesson_missing);
}

// True when the lesson is gone or was missing already.
bool delete_child_lesson(QTreeWidgetItem* lesson) {
    if (item_data(lesson).memo != u"yes")
        return true;
    if (!delete_lesson_folder(item_data(lesson).value))
        return false;
    mark_missing(lesson);
    return true;
}

int delete_material(QTreeWidgetItem* material) {
    if (!confirmed(getlanguagevalue("WMAIN", "msgqDeleteMaterial")))
        return 0;
    if (material->childCount() == 0)
        return 1;
    QStringList stayed;
    for (int i = 0; i < material->childCount(); ++i) {
        QTreeWidgetItem* lesson = material->child(i);
        if (open_for_study(lesson))
            return 0;
        if (!delete_child_lesson(lesson))
            stayed << u'"' + lesson->text(0) + u'"';
    }
    // A lesson that could not be deleted keeps its list and node, so that it
    // stays in view and can be deleted later.
    if (!stayed.isEmpty()) {
        message_box(getlanguagevalue("WMAIN", "msgtHint"),
                    getlanguagevalue("WMAIN", "msgcDeleteLessonsStayed") + u' ' +
                        stayed.join(QStringLiteral(", ")));
        return 1;
    }
    const QString listfile = item_data(material).listfile;
    if (is_plain_folder_name(listfile))
        file_delete(getcuruserfileaddr(listfile));
    delete material;
    return 1;
}

int delete_lesson(QTreeWidgetItem* lesson) {
    if (item_data(lesson).memo != u"yes")
        return 1;
    if (!confirmed(getlanguagevalue("WMAIN", "msgqDeleteLesson")))
        return 0;
    if (open_for_study(lesson))
        return 0;
    if (delete_lesson_folder(item_data(lesson).value))
        mark_missing(lesson);
    return 1;
}

} // namespace

int delete_tree_item(QTreeWidgetItem* item) {
    if (!item)
        return 1;
    const QString style = item_data(item).style;
    if (style == u"root")
        return -1;
    if (style == u"lesn_root")
        return delete_material(item);
    if (style == u"lesn_item")
        return delete_lesson(item);
    return 1;
}

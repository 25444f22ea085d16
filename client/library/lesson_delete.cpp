#include "client/library/lesson_delete.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/library/lesson_tree_items.h"
#include "client/study/w_study.h"
#include "platform/core/files.h"
#include "platform/core/folder_delete.h"
#include "platform/core/user_folder_names.h"
#include "platform/widgets/message_box.h"

#include <QStringList>
#include <QTreeWidgetItem>

namespace {

bool confirmed(const QString& question) {
    return message_box(getlanguagevalue("WMAIN", "msgtHint"), question, MessageIcon::Question,
                       MessageButtons::YesNo) == 1;
}

QString quoted_label(const QTreeWidgetItem* item) {
    return u'"' + item->text(0) + u'"';
}

// Shows `text` followed by the labels of `lessons`.
void tell_about(const QString& text, const QStringList& lessons) {
    message_box(getlanguagevalue("WMAIN", "msgtHint"),
                text + u' ' + lessons.join(QStringLiteral(", ")));
}

// Says so when the study window shows the lesson of `item`.
bool open_for_study(const QTreeWidgetItem* item) {
    const w_study* study = global_window<w_study>();
    if (!study || study->getcurrentlessonid() != item_data(item).value)
        return false;
    message_box(getlanguagevalue("WMAIN", "msgtHint"),
                quoted_label(item) + getlanguagevalue("WMAIN", "msgqDeleteLessonError"));
    return true;
}

// Whether a list names a lesson by a name the user folder keeps for the
// learner's own files (or by no plain name at all): such an entry is never
// deleted.
bool is_own_files(const QTreeWidgetItem* lesson) {
    return !is_lesson_id(item_data(lesson).value);
}

// Removes the lesson's folder, content first.
bool delete_lesson_folder(const QString& lessonid) {
    const QString folder = getcuruserfileaddr(lessonid);
    return DeleteDir(folder) == 1 && remove_directory(folder) == 1;
}

void mark_missing(QTreeWidgetItem* item) {
    sr_treeitemdata data = item_data(item);
    data.memo = QStringLiteral("no");
    set_item_data(item, data);
    set_item_picture(item, picture_lesson_missing);
}

int delete_material(QTreeWidgetItem* material) {
    if (!confirmed(getlanguagevalue("WMAIN", "msgqDeleteMaterial")))
        return 0;
    make_waiting_items(material);
    if (material->childCount() == 0)
        return 1;
    QStringList stayed;
    QStringList refused;
    for (int i = 0; i < material->childCount(); ++i) {
        QTreeWidgetItem* lesson = material->child(i);
        if (open_for_study(lesson))
            return 0;
        if (item_data(lesson).memo != u"yes")
            continue;
        if (is_own_files(lesson))
            refused << quoted_label(lesson);
        else if (delete_lesson_folder(item_data(lesson).value))
            mark_missing(lesson);
        else
            stayed << quoted_label(lesson);
    }
    // What an entry that is no lesson names stays, but it holds up nothing:
    // the list and node can go.
    if (!refused.isEmpty())
        tell_about(getlanguagevalue("WMAIN", "msgcNotALesson"), refused);
    // A lesson that could not be deleted keeps its list and node, so that it
    // stays in view and can be deleted later.
    if (!stayed.isEmpty()) {
        tell_about(getlanguagevalue("WMAIN", "msgcDeleteLessonsStayed"), stayed);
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
    if (is_own_files(lesson)) {
        tell_about(getlanguagevalue("WMAIN", "msgcNotALesson"), {quoted_label(lesson)});
        return 1;
    }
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

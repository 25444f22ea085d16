/*
 * Chooses by the presence of the lesson's folder between a new study window and a question about
 * downloading; a Yes only starts the request, so the result is 0 either way.
 */
#include "client/library/lesson_open.h"

#include "client/library/lesson_presence.h"
#include "client/library/lesson_request.h"
#include "client/study/w_study.h"
#include "platform/widgets/message_box.h"

int openlocallesson(const QString& l_id, const QString& l_name) {
    if (!lessonexists(l_id)) {
        const QString question = QStringLiteral("没有找到课程\"(") + l_id + u')' + l_name +
                                 QStringLiteral("\"的课件，是否现在下载？");
        if (message_box(QString(), question, MessageIcon::Question, MessageButtons::YesNo) == 1)
            of_downloadlesson(l_id);
        return 0;
    }
    // Closed before window_open, so that the lesson goes to a new window.
    if (w_study* study = global_window<w_study>())
        study->close();
    window_open<w_study>()->setcurrentlesson(l_id, l_name);
    return 1;
}

#pragma once

#include <QString>

// Opens a present lesson in a fresh study window: an open study window is
// closed first, even when it shows the same lesson. A missing lesson, or one
// whose folder vanished since the tree was built, is offered for download
// instead. 1 when the lesson went to the study window, 0 when it is
// missing, whatever the learner answered.
int openlocallesson(const QString& l_id, const QString& l_name);

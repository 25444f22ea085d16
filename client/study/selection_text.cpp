/*
 * Cuts a text at a fixed length, one unit earlier where a surrogate pair straddles the cut.
 */
#include "client/study/selection_text.h"

QString cut_selection(const QString& txt) {
    if (txt.size() <= selection_room)
        return txt;
    const qsizetype room =
        txt.at(selection_room - 1).isHighSurrogate() ? selection_room - 1 : selection_room;
    return txt.left(room);
}

#pragma once

#include <QPointer>

// Each button class keeps at most one hovered button in a global record. The
// record is a QPointer, so a button destroyed while recorded reads as none.

// Records `button` as hovered, after putting the button recorded before
// back. False, with nothing done, when `button` is recorded already.
template <class Button, class PutBack>
bool take_hover(QPointer<Button>& record, Button* button, PutBack put_back) {
    if (record == button)
        return false;
    if (record)
        put_back(*record);
    record = button;
    return true;
}

// Puts the recorded button back and empties the record.
template <class Button, class PutBack>
void clear_hover(QPointer<Button>& record, PutBack put_back) {
    if (record)
        put_back(*record);
    record = nullptr;
}

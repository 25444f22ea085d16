#pragma once

#include <QString>
#include <QStringView>

// A text of meanings separated by "/" or ";" ("/to eat/eat/", "to call; call")
// as a learner reads it: without a bare "X" right after its "to X", which
// the dictionary keeps beside every verb only so that a search for the word
// finds it. Everything else, separators included, stays as it is.
QString meanings_once(QStringView meanings);

// The same, appended to `shown`, for those who write many.
void append_meanings_once(QString& shown, QStringView meanings);

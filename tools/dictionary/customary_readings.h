#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Each character's readings as numbered pinyin in lower case ("zhang3",
// neutral tone "ma0"), the customary first: those of the Unicode Han
// Database's word-frequency count (kHanyuPinlu) from most to least
// frequent, then its other Mandarin readings (kMandarin). Ends the program
// with a message when the database cannot be unpacked.
QHash<QString, QStringList> read_customary_readings(const QString& packed_path);

#pragma once

#include <QString>

// A meaning of CC-CEDICT with its references to other words as a reader
// reads them: "variant of 華山|华山[Hua4 Shan1]" as "variant of 华山 (Huà
// Shān)", "see 花[hua1]" as "see 花 (huā)", "CL:個|个[ge4]" as "CL:个 (gè)",
// "also pr. [pou1]" as "also pr. pōu" and "also written 三疊紀|三叠纪" as
// "also written 三叠纪". A word takes its simplified form, the script of the
// dictionary's words and of the Chinese interface. Brackets that hold no
// numbered pinyin (readings of Taiwanese, "[king]") stay as they are.
QString shown_references(const QString& meaning);

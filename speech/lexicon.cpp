/*
 * Reads the whole file at once and builds from its bytes a table the caller owns.
 */
#include "speech/lexicon.h"

#include <QFile>

namespace vocalith {

std::unique_ptr<EntryTable> load_lexicon(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_unique<EntryTable>(EntryTable::text_from_bytes(file.readAll()));
}

} // namespace vocalith

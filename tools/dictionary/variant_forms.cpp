/*
 * Groups the entries by traditional character and keeps a group only when its senses all name one
 * other character that shares the entry's simplified form. A single sense of another kind rules
 * out the whole character, so the grouping has to come before the test.
 */
#include "tools/dictionary/variant_forms.h"

#include <QRegularExpression>

QHash<QString, QStringList> variant_forms(const std::vector<cedict_entry>& entries) {
    static const QRegularExpression& variant = *new QRegularExpression(
        QStringLiteral("^variant of (\\S)(?:\\|(\\S))?\\[[a-zA-Z:]+[0-5]\\]$"));
    QHash<QString, std::vector<const cedict_entry*>> by_traditional;
    for (const cedict_entry& entry : entries)
        if (entry.traditional.size() == 1 && !entry.traditional.front().isSurrogate())
            by_traditional[entry.traditional].push_back(&entry);
    QHash<QString, QStringList> forms;
    for (auto written = by_traditional.cbegin(); written != by_traditional.cend(); ++written) {
        QString standard;
        bool only_variant = true;
        for (const cedict_entry* entry : written.value())
            for (const QString& sense : entry->senses) {
                const auto match = variant.match(sense.trimmed());
                const QString simplified =
                    match.captured(2).isEmpty() ? match.captured(1) : match.captured(2);
                // Once false it stays false, so the empty capture of a failed match cannot bring
                // the character back. For 恒, "variant of 恆|恒[heng2]" captures 恆 and 恒, and "恒恆" is
                // filed under 恒.
                only_variant = only_variant && match.hasMatch() &&
                               simplified == entry->simplified &&
                               (standard.isEmpty() || standard == match.captured(1));
                standard = match.captured(1);
            }
        if (only_variant && !standard.isEmpty() && standard != written.key() &&
            !standard.front().isSurrogate())
            forms[written.value().front()->simplified] << written.key() + standard;
    }
    // Hash iteration has no fixed order; sorting makes each list the same on every run.
    for (QStringList& pairs : forms)
        pairs.sort();
    return forms;
}

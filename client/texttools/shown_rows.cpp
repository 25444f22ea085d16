/*
 * Filters a word's rows by comparing each row's meanings with its own phrase, keeping the order.
 */
#include "client/texttools/shown_rows.h"

#include "client/app/meanings_once.h"

#include <algorithm>
#include <iterator>

std::vector<long> shown_rows(const lookup_table& dictionary, const std::vector<long>& rows) {
    const int phrase = dictionary.column_number(u"chinese_pharse");
    const int english = dictionary.column_number(u"english_pharse");
    std::vector<long> shown;
    shown.reserve(rows.size());
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown), [&](long row) {
        const auto meanings = dictionary.item(row, english);
        const auto word = dictionary.item(row, phrase);
        // A row with a null meaning or phrase is kept; testing for null first also guards the two
        // dereferences.
        return !meanings || !word || !says_only_own_variant(*meanings, *word);
    });
    return shown;
}

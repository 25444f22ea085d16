#pragma once

#include <QStringTokenizer>
#include <QStringView>
#include <optional>
#include <vector>

namespace platform {

// The fields of one row of tab-separated text, one per column: extra fields
// are dropped and missing ones are null.
using TextFields = std::vector<std::optional<QStringView>>;

// Hands `visit` the fields of each line of `text` from `first_line` to
// `last_line` (from 1; 0 as the last line means the end), in place rather
// than split into lists first: a large library's lists hold many thousands
// of lines. Lines end in LF or CR LF; an empty line is no row but counts as
// a line.
template <class Visit>
void for_each_text_row(QStringView text, long first_line, long last_line, int columns,
                       Visit visit) {
    TextFields fields(static_cast<size_t>(columns));
    long number = 0;
    for (QStringView line : QStringTokenizer{text, u'\n'}) {
        ++number;
        if (number < first_line)
            continue;
        if (last_line > 0 && number > last_line)
            break;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        size_t column = 0;
        for (QStringView field : QStringTokenizer{line, u'\t'}) {
            if (column == fields.size())
                break;
            fields[column++] = field;
        }
        for (; column < fields.size(); ++column)
            fields[column].reset();
        visit(std::as_const(fields));
    }
}

} // namespace platform

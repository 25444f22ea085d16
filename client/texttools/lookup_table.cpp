/*
 * Holds a tab-separated text in one string and its cells as offsets into it, so a cell is read
 * without copying. Importing a text replaces the string, the cells and whatever was built from the
 * old ones. Lookups go through an index per column, or through lists of hashed keys that a
 * caller's function draws from each row; both are built at the first lookup or ahead of it by the
 * prepare methods. These const methods fill the indexes without a lock, so two threads must not
 * use one table at once. Long loops ask the given_up check as they go.
 */
#include "client/texttools/lookup_table.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <iterator>

namespace {

// A higher number makes the checks cheaper but lets a reading run longer after it was given up.
constexpr long rows_between_checks = 4096;

} // namespace

// One empty slot per column, so a column number that passes the range check is also a valid place
// in m_indexes.
lookup_table::lookup_table(QStringList columns) : m_columns(std::move(columns)) {
    m_indexes.resize(m_columns.size());
}

// An empty check means the work is never given up. Otherwise it is asked at rows 0, 4096, 8192 and
// so on, so work given up beforehand stops at its first row.
bool lookup_table::given_up_at(long row, const given_up_check& given_up) {
    return given_up && row % rows_between_checks == 0 && given_up();
}

void lookup_table::import_text(QString text, const given_up_check& given_up) {
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    m_text = std::move(text);
    // Old cells and indexes describe the text just replaced; kept, they would point to wrong
    // places in the new one.
    m_cells.clear();
    for (auto& built : m_indexes)
        built.reset();
    m_keyed.clear();
    m_derived.clear();
    const qsizetype columns = m_columns.size();
    // Lines times columns is an upper bound, as blank lines make no row, so the cells are not
    // moved while they are filled.
    m_cells.reserve(size_t(m_text.count(u'\n') + 1) * size_t(columns));
    qsizetype line_start = 0;
    for (long line = 0; line_start < m_text.size(); ++line) {
        // Drops the rows read so far, so that a part of a file is not taken for the whole.
        if (given_up_at(line, given_up)) {
            reset();
            return;
        }
        qsizetype line_end = m_text.indexOf(u'\n', line_start);
        if (line_end < 0)
            line_end = m_text.size();
        qsizetype end = line_end;
        if (end > line_start && m_text[end - 1] == u'\r')
            --end;
        // Blank lines, also those holding only a carriage return, make no row, so row numbers can
        // run behind line numbers.
        if (end > line_start) {
            const size_t first = m_cells.size();
            m_cells.resize(first + size_t(columns));
            qsizetype field_start = line_start;
            // With four columns, "a\t\tb" sets cell 0 to start 0, size 1 and cell 2 to start 3,
            // size 1. Empty and missing fields stay as resize made them, and fields beyond the
            // last column are ignored.
            for (qsizetype column = 0; column < columns && field_start <= end; ++column) {
                qsizetype field_end = m_text.indexOf(u'\t', field_start);
                // The search for a tab runs on past the line, so a hit in a later line is cut back
                // to this line's end.
                if (field_end < 0 || field_end > end)
                    field_end = end;
                if (field_end > field_start)
                    m_cells[first + size_t(column)] = {std::int32_t(field_start),
                                                       std::int32_t(field_end - field_start)};
                field_start = field_end + 1;
            }
        }
        line_start = line_end + 1;
    }
}

long lookup_table::import_file(const QString& path, const given_up_check& given_up) {
    QFile file(path);
    // Offsets are 32-bit; a file beyond that is no table of ours.
    const bool readable = file.open(QIODevice::ReadOnly) && file.size() < (qint64(1) << 30);
    QString text;
    if (readable) {
        // Read and decoded a piece at a time, so that a reading given up
        // stops within one: the whole dictionary takes up to a second.
        constexpr qint64 piece_bytes = 1 << 20;
        text.reserve(file.size()); // no fewer bytes than UTF-16 units
        // The decoder keeps its state between pieces, so a character whose bytes are split at a
        // piece's edge still comes out whole.
        QStringDecoder decode(QStringDecoder::Utf8);
        for (QByteArray piece; !(piece = file.read(piece_bytes)).isEmpty();) {
            if (given_up && given_up()) {
                reset();
                return 0;
            }
            text += decode(piece);
        }
    }
    // Reached for an unreadable file too: the empty text then clears the rows held before.
    import_text(std::move(text), given_up);
    return row_count();
}

int lookup_table::column_number(QStringView name) const {
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i] == name)
            return static_cast<int>(i);
    return -1;
}

// No value is the answer both for a place outside the table and for an empty cell. Cells lie row
// by row: with 5 columns, row 3 column 2 is cell 17. The view points into m_text and ends with the
// next import.
std::optional<QStringView> lookup_table::item(long row, int column) const {
    if (row < 0 || row >= row_count() || column < 0 || column >= m_columns.size())
        return std::nullopt;
    const span& cell = m_cells[size_t(row) * size_t(m_columns.size()) + size_t(column)];
    if (cell.size < 0)
        return std::nullopt;
    return QStringView(m_text).mid(cell.start, cell.size);
}

std::optional<QStringView> lookup_table::item(long row, QStringView column) const {
    return item(row, column_number(column));
}

// The list is in ascending row order and belongs to the index, so the reference must not be kept
// across an import.
const std::vector<long>& lookup_table::rows_of(int column, QStringView key) const {
    static const std::vector<long>& none = *new std::vector<long>; // never destroyed
    if (column < 0 || column >= m_columns.size())
        return none;
    auto& built = m_indexes[size_t(column)];
    if (!built)
        built = built_index(column, {});
    const auto found = built->constFind(key);
    return found == built->constEnd() ? none : *found;
}

// Only hashes are compared, so a row whose key merely shares the hash comes back too; the result
// is a list of candidates.
std::vector<long> lookup_table::rows_keyed(row_keys keys, QStringView key) const {
    auto built = std::find_if(m_keyed.begin(), m_keyed.end(),
                              [&](const auto& keyed) { return keyed.first == keys; });
    if (built == m_keyed.end()) {
        // The empty check cannot give up, so there is always a value to take.
        m_keyed.emplace_back(keys, *built_keys(keys, {}));
        built = std::prev(m_keyed.end());
    }
    const std::uint32_t hash = std::uint32_t(qHash(key));
    const auto& keyed = built->second;
    // Relies on the list being sorted by hash first: for hashes 3, 7, 7, 9 and a key hashing to 7,
    // the run is places 1 and 2.
    const auto first = std::partition_point(keyed.begin(), keyed.end(),
                                            [&](const keyed_row& at) { return at.hash < hash; });
    const auto last = std::partition_point(first, keyed.end(),
                                           [&](const keyed_row& at) { return at.hash == hash; });
    std::vector<long> rows;
    for (auto at = first; at != last; ++at)
        rows.push_back(at->row);
    return rows;
}

// A build given up leaves the slot empty, and the next rows_of then builds the index in full.
void lookup_table::prepare_rows_of(int column, const given_up_check& given_up) const {
    if (column < 0 || column >= m_columns.size() || m_indexes[size_t(column)])
        return;
    m_indexes[size_t(column)] = built_index(column, given_up);
}

void lookup_table::prepare_rows_keyed(row_keys keys, const given_up_check& given_up) const {
    if (std::any_of(m_keyed.begin(), m_keyed.end(),
                    [&](const auto& keyed) { return keyed.first == keys; }))
        return;
    if (auto rows = built_keys(keys, given_up))
        m_keyed.emplace_back(keys, std::move(*rows));
}

std::unique_ptr<lookup_table::index>
lookup_table::built_index(int column, const given_up_check& given_up) const {
    auto built = std::make_unique<index>();
    built->reserve(row_count());
    for (long row = 0; row < row_count(); ++row) {
        if (given_up_at(row, given_up))
            return nullptr;
        if (const auto cell = item(row, column))
            (*built)[*cell].push_back(row);
    }
    return built;
}

std::optional<std::vector<lookup_table::keyed_row>>
lookup_table::built_keys(row_keys keys, const given_up_check& given_up) const {
    std::vector<keyed_row> rows;
    for (long row = 0; row < row_count(); ++row) {
        if (given_up_at(row, given_up))
            return std::nullopt;
        keys(*this, row, [&](QStringView found) {
            rows.push_back({std::uint32_t(qHash(found)), std::int32_t(row)});
        });
    }
    std::sort(rows.begin(), rows.end());
    // A row may yield the same key twice; sorting has put such equal entries side by side, which
    // unique needs.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

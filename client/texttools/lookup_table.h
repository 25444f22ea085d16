#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// A lookup table of the text tools: a whole tab-separated text file, one row
// a line in file order, fields to the named columns in order (extra fields
// dropped, missing and empty ones null). The text is kept once and cells are
// views into it; each column that is looked up gets an index of its own,
// built at its first lookup, so finding a word's rows costs one hash lookup
// however long the table is. Rows count from 0.
class lookup_table {
  public:
    // Asked between runs of rows while a table is read or indexed, so that
    // the reading of a large file can be given up at the program's end; true
    // gives it up. None: never.
    using given_up_check = std::function<bool()>;

    explicit lookup_table(QStringList columns);

    // Replaces the rows with those of `text` (LF or CR LF line ends; a
    // leading byte-order mark is dropped); the indexes are dropped too. A
    // reading given up leaves the table empty.
    void import_text(QString text, const given_up_check& given_up = {});
    // Reads the file as UTF-8; an unreadable file leaves the table empty.
    // The rows read.
    long import_file(const QString& path, const given_up_check& given_up = {});
    void reset() { import_text(QString()); }

    long row_count() const { return static_cast<long>(m_cells.size() / m_columns.size()); }
    // 0-based, -1 when there is no such column.
    int column_number(QStringView name) const;
    // Null for an empty field or a row or column out of range.
    std::optional<QStringView> item(long row, int column) const;
    std::optional<QStringView> item(long row, QStringView column) const;

    // The rows whose cell of `column` equals `key`, in file order.
    const std::vector<long>& rows_of(int column, QStringView key) const;
    // Keys a row is found by: `keys(table, row, add)` calls `add` with each.
    using row_keys = void (*)(const lookup_table& table, long row,
                              const std::function<void(QStringView key)>& add);
    // The rows for which `keys` gives `key`, in file order, each once, and
    // perhaps a few whose key only shares its hash: the caller tests each
    // row it keeps. The index of `keys` holds only hashes, so that one of
    // every meaning of a large dictionary stays small; it is built at the
    // first call for `keys`.
    std::vector<long> rows_keyed(row_keys keys, QStringView key) const;

    // Build the index of `column` or of `keys` ahead of their first lookup;
    // an index given up is not kept, so a lookup builds it whole.
    void prepare_rows_of(int column, const given_up_check& given_up) const;
    void prepare_rows_keyed(row_keys keys, const given_up_check& given_up) const;

    // What `T(table)` reads from the rows, made at the first call for `T` and
    // kept until the rows are replaced: a reader's own typed index.
    template <class T> const T& derived() const {
        for (const auto& [type, made] : m_derived)
            if (type == typeid(T))
                return *static_cast<const T*>(made.get());
        auto made = std::make_shared<const T>(*this);
        m_derived.emplace_back(typeid(T), made);
        return *made;
    }

  private:
    // Offsets into the text, which stays below 2^31 characters.
    struct span {
        std::int32_t start = 0;
        std::int32_t size = -1; // -1: null
    };
    using index = QHash<QStringView, std::vector<long>>;
    struct keyed_row {
        std::uint32_t hash;
        std::int32_t row;
        auto operator<=>(const keyed_row&) const = default;
    };

    // Whether `given_up` says so at a row that starts a run; runs are long
    // enough that asking costs nothing beside the work.
    static bool given_up_at(long row, const given_up_check& given_up);
    std::unique_ptr<index> built_index(int column, const given_up_check& given_up) const;
    std::optional<std::vector<keyed_row>> built_keys(row_keys keys,
                                                     const given_up_check& given_up) const;

    QStringList m_columns;
    QString m_text;
    std::vector<span> m_cells; // row by row, one per column
    mutable std::vector<std::unique_ptr<index>> m_indexes;
    // Sorted by hash, then row.
    mutable std::vector<std::pair<row_keys, std::vector<keyed_row>>> m_keyed;
    mutable std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> m_derived;
};

#include "client/texttools/loading_table.h"

loading_table::loading_table(QStringList columns, std::function<void(const lookup_table&)> prepare)
    : m_columns(std::move(columns)), m_prepare(std::move(prepare)), m_table(m_columns) {}

loading_table::~loading_table() {
    if (m_reading.valid())
        m_reading.wait();
}

void loading_table::load(const QString& path) {
    if (m_reading.valid())
        m_reading.wait();
    m_reading = std::async(std::launch::async, [columns = m_columns, prepare = m_prepare, path] {
        lookup_table read(columns);
        read.import_file(path);
        if (prepare)
            prepare(read);
        return read;
    });
}

lookup_table& loading_table::table() {
    if (m_reading.valid())
        m_table = m_reading.get();
    return m_table;
}

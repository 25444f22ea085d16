#include "client/texttools/loading_table.h"

loading_table::loading_table(QStringList columns)
    : m_columns(std::move(columns)), m_table(m_columns) {}

loading_table::~loading_table() {
    if (m_reading.valid())
        m_reading.wait();
}

void loading_table::load(const QString& path) {
    if (m_reading.valid())
        m_reading.wait();
    m_reading = std::async(std::launch::async, [columns = m_columns, path] {
        lookup_table read(columns);
        read.import_file(path);
        return read;
    });
}

lookup_table& loading_table::table() {
    if (m_reading.valid())
        m_table = m_reading.get();
    return m_table;
}

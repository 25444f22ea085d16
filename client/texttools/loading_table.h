#pragma once

#include "client/texttools/lookup_table.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <future>

// A lookup table whose file is read on a worker thread, so that the window
// that owns it opens without waiting for a large file; the first look into
// it waits for the reading still under way, later ones cost nothing.
// `prepare`, when given, runs on the worker too, on the rows just read, for
// the indexes their users look into.
class loading_table {
  public:
    explicit loading_table(QStringList columns,
                           std::function<void(const lookup_table&)> prepare = {});
    // Waits for a reading under way: the worker must not outlive the table.
    ~loading_table();
    loading_table(const loading_table&) = delete;
    loading_table& operator=(const loading_table&) = delete;

    // Starts reading `path` in place of the rows held; a missing or
    // unreadable file gives an empty table. A reading still under way is
    // finished first and its rows dropped.
    void load(const QString& path);
    // The rows of the last file loaded, once read.
    lookup_table& table();

  private:
    QStringList m_columns;
    std::function<void(const lookup_table&)> m_prepare;
    lookup_table m_table;
    std::future<lookup_table> m_reading;
};

#pragma once

#include "client/texttools/lookup_table.h"

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

// A lookup table whose file is read on a worker thread, so that the window
// that owns it opens without waiting for a large file; the first look into
// it waits for the reading still under way, later ones cost nothing.
// A file is read once per run: a table that loads a file, with the same
// columns and preparation, that another table read or is reading, unchanged
// since, shares those rows. The rows last loaded for each kind of table stay
// until the program ends, so that a study window opened after another has
// gone finds them. A table may go while its reading is under way without
// waiting: the reading belongs to the program's parts, whose end gives it up
// between its runs of rows, reading and preparing alike.
// The rows are shared by every table of the file, so they are looked into
// on one thread only (their indexes are made at the first lookup).
class loading_table {
  public:
    // Runs on the worker, on the rows just read, for the indexes their users
    // look into; gives up as the check says.
    using prepare_rows = void (*)(const lookup_table& read,
                                  const lookup_table::given_up_check& given_up);

    explicit loading_table(QStringList columns, prepare_rows prepare = nullptr);
    loading_table(const loading_table&) = delete;
    loading_table& operator=(const loading_table&) = delete;

    // Starts reading `path` in place of the rows held, or takes the rows of
    // that file already read or being read; a missing or unreadable file
    // gives an empty table.
    void load(const QString& path);
    // The rows of the last file loaded, once read.
    const lookup_table& table();

  private:
    using shared_rows = std::shared_ptr<const lookup_table>;

    QStringList m_columns;
    prepare_rows m_prepare;
    shared_rows m_table;
    std::shared_future<shared_rows> m_reading;
};

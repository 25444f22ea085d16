#include "client/texttools/loading_table.h"

#include "platform/core/detached_workers.h"

#include <QDateTime>
#include <QFileInfo>
#include <chrono>
#include <memory>
#include <vector>

namespace {

// A reading given up at the program's end sees it within a megabyte of the
// file or a run of rows, well within this bound.
constexpr std::chrono::seconds longest_step{5};

using shared_rows = std::shared_ptr<const lookup_table>;

// What a file was when it was read: a file written since is read anew.
struct file_stamp {
    QString path;
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const QString& path) {
    const QFileInfo file(path);
    return {path, file.exists(), file.size(), file.lastModified()};
}

// The last file read for one kind of table.
struct kept_reading {
    QStringList columns;
    loading_table::prepare_rows prepare;
    file_stamp file;
    std::shared_future<shared_rows> reading;
};

// The readings of the run, under the workers' lock. The program's end drops
// the rows kept and waits, bounded, for the workers, which give up at their
// next step.
struct Readings {
    std::vector<kept_reading> kept;
    platform::DetachedWorkers workers{platform::LongLivedPart::text_tables, longest_step,
                                      [this] { kept.clear(); }};
};

// Never destroyed: a worker cut short by the bound still finds it.
Readings& readings() {
    static Readings* const held = new Readings;
    return *held;
}

shared_rows read_rows(const QStringList& columns, loading_table::prepare_rows prepare,
                      const QString& path, const lookup_table::given_up_check& given_up) {
    auto read = std::make_shared<lookup_table>(columns);
    if (given_up())
        return read;
    read->import_file(path, given_up);
    if (prepare && !given_up())
        prepare(*read, given_up);
    return read;
}

std::shared_future<shared_rows> start_reading(const QStringList& columns,
                                              loading_table::prepare_rows prepare,
                                              const QString& path) {
    platform::DetachedWorkers& workers = readings().workers;
    auto promise = std::make_shared<std::promise<shared_rows>>();
    std::shared_future<shared_rows> reading = promise->get_future().share();
    const bool started =
        workers.start("table reading", [&workers, columns, prepare, path, promise] {
            promise->set_value(
                read_rows(columns, prepare, path, [&workers] { return workers.ended(); }));
        });
    // The program is ending: no worker may start any more.
    if (!started)
        promise->set_value(read_rows(columns, prepare, path, [] { return false; }));
    return reading;
}

std::shared_future<shared_rows> shared_reading(const QStringList& columns,
                                               loading_table::prepare_rows prepare,
                                               const QString& path) {
    Readings& all = readings();
    const file_stamp file = stamp_of(path);
    const auto same_kind = [&](const kept_reading& kept) {
        return kept.columns == columns && kept.prepare == prepare;
    };
    std::shared_future<shared_rows> reading;
    all.workers.unless_ended([&] {
        for (const kept_reading& kept : all.kept)
            if (same_kind(kept) && kept.file == file)
                reading = kept.reading;
    });
    if (reading.valid())
        return reading;
    reading = start_reading(columns, prepare, path);
    all.workers.unless_ended([&] {
        std::erase_if(all.kept, same_kind);
        all.kept.push_back({columns, prepare, file, reading});
    });
    return reading;
}

} // namespace

loading_table::loading_table(QStringList columns, prepare_rows prepare)
    : m_columns(std::move(columns)), m_prepare(prepare),
      m_table(std::make_shared<lookup_table>(m_columns)) {}

void loading_table::load(const QString& path) {
    m_reading = shared_reading(m_columns, m_prepare, path);
}

const lookup_table& loading_table::table() {
    if (m_reading.valid()) {
        m_table = m_reading.get();
        m_reading = {};
    }
    return *m_table;
}

#include "client/texttools/loading_table.h"

#include "platform/core/shutdown.h"

#include <QDateTime>
#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

// A reading given up at the program's end has finished its step by then.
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

// The readings of the run. The program's end drops the rows kept and waits,
// bounded, for the workers, which give up at their next step.
struct Readings {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<kept_reading> kept;
    int running = 0;
    bool ended = false;
};

// Never destroyed: a worker cut short by the bound still finds it.
Readings& readings() {
    static Readings* const held = [] {
        platform::end_with_program(platform::LongLivedPart::text_tables, [] {
            Readings& all = readings();
            std::vector<kept_reading> dropped;
            std::unique_lock lock(all.mutex);
            all.ended = true;
            dropped.swap(all.kept);
            all.changed.wait_for(lock, longest_step, [&] { return all.running == 0; });
        });
        return new Readings;
    }();
    return *held;
}

shared_rows read_rows(const QStringList& columns, loading_table::prepare_rows prepare,
                      const QString& path, const std::function<bool()>& given_up) {
    auto read = std::make_shared<lookup_table>(columns);
    if (given_up())
        return read;
    read->import_file(path);
    if (prepare && !given_up())
        prepare(*read);
    return read;
}

std::shared_future<shared_rows> start_reading(const QStringList& columns,
                                              loading_table::prepare_rows prepare,
                                              const QString& path) {
    Readings& all = readings();
    std::promise<shared_rows> promise;
    std::shared_future<shared_rows> reading = promise.get_future().share();
    {
        std::lock_guard lock(all.mutex);
        if (!all.ended) {
            ++all.running;
            std::thread([&all, columns, prepare, path, promise = std::move(promise)]() mutable {
                // Named, so that a reading left running shows in the thread list.
                pthread_setname_np(pthread_self(), "table reading");
                const auto given_up = [&all] {
                    std::lock_guard held(all.mutex);
                    return all.ended;
                };
                promise.set_value(read_rows(columns, prepare, path, given_up));
                std::lock_guard held(all.mutex);
                --all.running;
                all.changed.notify_all();
            }).detach();
            return reading;
        }
    }
    // The program is ending: no worker may start any more.
    promise.set_value(read_rows(columns, prepare, path, [] { return false; }));
    return reading;
}

std::shared_future<shared_rows> shared_reading(const QStringList& columns,
                                               loading_table::prepare_rows prepare,
                                               const QString& path) {
    Readings& all = readings();
    const file_stamp file = stamp_of(path);
    {
        std::lock_guard lock(all.mutex);
        for (const kept_reading& kept : all.kept)
            if (kept.columns == columns && kept.prepare == prepare && kept.file == file)
                return kept.reading;
    }
    std::shared_future<shared_rows> reading = start_reading(columns, prepare, path);
    std::lock_guard lock(all.mutex);
    if (all.ended)
        return reading;
    const auto same_kind = [&](const kept_reading& kept) {
        return kept.columns == columns && kept.prepare == prepare;
    };
    std::erase_if(all.kept, same_kind);
    all.kept.push_back({columns, prepare, file, reading});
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

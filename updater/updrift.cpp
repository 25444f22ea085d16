#include "updater/updrift.h"

#include "download/file_names.h"
#include "download/http_session.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <optional>
#include <pthread.h>

namespace {

// A server that sends nothing for this long has failed the download.
constexpr std::chrono::seconds longest_stall{30};
// Progress is reported at most this often, and once more at the end.
constexpr std::chrono::milliseconds progress_period{200};

enum : int { state_failed = -1, state_stopped = 0, state_running = 1, state_finished = 3 };
enum : int { state_connecting = 4, code_received = 100, code_total = 101, main_complete = 2 };

// The finished file's name: the document's name where the size request
// ended, by the download library's rule, or "update.bin" when that path
// names none. Nothing when the service's name is no plain file name.
std::optional<QString> finished_name(const std::string& ended_at) {
    const std::optional<std::string> name = drovane::document_name(ended_at);
    if (!name)
        return std::nullopt;
    return name->empty() ? QStringLiteral("update.bin") : QString::fromStdString(*name);
}

// Moves the complete temporary file over `target`.
bool move_into_place(const QFile& temp, const QString& target) {
    QFile::remove(target);
    if (QFile::rename(temp.fileName(), target))
        return true;
    // Another file system: copy, and drop the temporary file only once the
    // copy is whole.
    return QFile::copy(temp.fileName(), target) && QFile::remove(temp.fileName());
}

} // namespace

struct Updrift::Job {
    std::string url;
    QString tempfile;
    QString outfolder;
    // Known once the size request has answered.
    QString finished_name;
    std::atomic<bool> stop{false};
    drovane::HttpSession session{longest_stall};
};

Updrift::Updrift(std::int64_t longest_document) : longest_document_(longest_document) {}

Updrift::~Updrift() {
    QoStopDownItem(updrift_item);
}

int Updrift::QoBindStateWindow(WindowHandle phandle) {
    window_ = phandle;
    return 1;
}

int Updrift::QoActionDownItem(const QString& m_url, const QString& m_tempfile,
                              const QString& m_outfile) {
    QoStopDownItem(updrift_item);
    auto job = std::make_shared<Job>();
    job->url = m_url.toStdString();
    job->tempfile = m_tempfile;
    job->outfolder = m_outfile;
    job_ = job;
    running_ = true;
    thread_ = std::thread([this, job] {
        // Named, so that a worker left running shows in the thread list.
        pthread_setname_np(pthread_self(), "update download");
        run(job);
        running_ = false;
    });
    return 1;
}

QString Updrift::QoReadItemInfo(int ftype, unsigned itemindex) {
    if (ftype != rd_ffileaddr || itemindex != updrift_item)
        return {};
    const std::lock_guard lock(finished_mutex_);
    return finished_file_;
}

int Updrift::QoGetDownState() {
    return running_ ? 1 : 0;
}

int Updrift::QoStopDownItem(int) {
    if (job_) {
        job_->stop = true;
        job_->session.interrupt();
    }
    if (thread_.joinable())
        thread_.join();
    job_.reset();
    return 1;
}

void Updrift::post(unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
    if (const WindowHandle window = window_; window != 0)
        post_message(window, message, wparam, lparam);
}

void Updrift::run(const std::shared_ptr<Job>& job) {
    post(updrift_state_message, static_cast<std::uint32_t>(state_connecting), 0);
    QString finished;
    int outcome = state_failed;
    {
        QFile temp(job->tempfile);
        if (temp.open(QIODevice::ReadWrite))
            outcome = fetch(*job, temp);
        // The temporary file is whole on disk before anyone hears of the end,
        // so a retry goes on from everything received.
        temp.close();
        if (outcome == state_finished) {
            finished = QDir(job->outfolder).filePath(job->finished_name);
            if (!move_into_place(temp, finished))
                outcome = state_failed;
        }
    }
    if (outcome == state_finished) {
        const std::lock_guard lock(finished_mutex_);
        finished_file_ = finished;
    }
    post(updrift_state_message, static_cast<std::uint32_t>(outcome), 0);
    if (outcome == state_finished)
        post(updrift_main_message, main_complete, updrift_item);
}

int Updrift::fetch(Job& job, QFile& temp) {
    const auto keep_going = [&job] { return !job.stop.load(); };
    drovane::HttpSession::Request head(job.url);
    head.head = true;
    head.keep_going = keep_going;
    const drovane::HttpSession::Reply sized = job.session.perform(head);
    if (job.stop)
        return state_stopped;
    if (!sized.ok)
        return state_failed;
    const std::optional<QString> name = finished_name(sized.effective_url);
    const std::int64_t total = sized.content_length;
    if (!name || total > longest_document_)
        return state_failed;
    job.finished_name = *name;
    // Without a length the server's clean close ends the document, which
    // may then grow only up to the longest document.
    const std::int64_t longest = total >= 0 ? total : longest_document_;
    std::int64_t received = temp.size();
    // A temporary file longer than the document is not a start of it.
    if (total >= 0 && received > total) {
        temp.resize(0);
        received = 0;
    }
    if (total >= 0)
        post(updrift_state_message, code_total, static_cast<std::intptr_t>(total));

    bool broken = false;
    bool started = false;
    auto last_report = std::chrono::steady_clock::now() - progress_period;
    const auto report = [&](bool always) {
        const auto now = std::chrono::steady_clock::now();
        if (always || now - last_report >= progress_period) {
            last_report = now;
            post(updrift_state_message, code_received, static_cast<std::intptr_t>(received));
        }
    };

    bool fetched = true;
    if (total < 0 || received < total) {
        drovane::HttpSession::Request get(job.url);
        get.range_start = received;
        get.keep_going = keep_going;
        get.on_body = [&](const char* bytes, std::size_t count, long status) {
            if (!started) {
                started = true;
                // A server that ignores the range sends the whole file again.
                if (status != 206 && received > 0) {
                    temp.resize(0);
                    received = 0;
                }
                temp.seek(received);
                post(updrift_state_message, state_running, 0);
            }
            if (received + std::int64_t(count) > longest) {
                // A body past the announced size, or past the longest
                // document, is not the document: none of it is kept.
                temp.resize(0);
                received = 0;
                broken = true;
                return false;
            }
            if (temp.write(bytes, static_cast<qint64>(count)) != static_cast<qint64>(count)) {
                broken = true;
                return false;
            }
            received += static_cast<std::int64_t>(count);
            report(false);
            return !job.stop.load();
        };
        fetched = job.session.perform(get).ok;
    }
    if (job.stop)
        return state_stopped;
    report(true);
    const bool whole = total < 0 || received == total;
    return fetched && !broken && temp.flush() && whole ? state_finished : state_failed;
}

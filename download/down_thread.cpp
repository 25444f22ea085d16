#include "download/down_thread.h"

#include "download/ascii.h"
#include "download/file_names.h"
#include "download/item_file.h"
#include "download/item_pool.h"
#include "download/posix_io.h"
#include "download/request_urls.h"
#include "platform/core/exit_destructors.h"

#include <QLoggingCategory>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

// Destroyed as the library is unloaded: Qt's list of categories must keep
// none whose memory went with it.
EXIT_DESTRUCTOR_ALLOWED_BEGIN
Q_LOGGING_CATEGORY(download_log, "drovane.download")
EXIT_DESTRUCTOR_ALLOWED_END

namespace drovane {

namespace {

// The most a package-name file or a lesson list may hold: a reply that would
// grow past it fails like a broken fetch.
constexpr std::int64_t longest_small_reply = 1 << 20;

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

std::shared_ptr<DownThread> DownThread::create(std::shared_ptr<DownItem> item,
                                               std::weak_ptr<ItemPool> pool,
                                               std::shared_ptr<LibraryContext> context) {
    std::shared_ptr<DownThread> thread(
        new DownThread(std::move(item), std::move(pool), std::move(context)));
    std::lock_guard lock(thread->item_->mutex);
    thread->item_->worker = thread.get();
    return thread;
}

DownThread::DownThread(std::shared_ptr<DownItem> item, std::weak_ptr<ItemPool> pool,
                       std::shared_ptr<LibraryContext> context)
    : item_(std::move(item)), pool_(std::move(pool)), context_(std::move(context)),
      http_(context_->longest_stall, context_->stall_clock) {}

void DownThread::resume() {
    bool start = false;
    {
        std::lock_guard lock(item_->mutex);
        paused_ = false;
        start = !started_;
        started_ = true;
        if (attached()) {
            item_->info.state = DROVANE_STATE_RUNNING;
            context_->messenger.post_state(DROVANE_STATE_RUNNING, item_->slot);
        }
    }
    item_->wake.notify_all();
    if (!start)
        return;
    context_->threads.start([self = shared_from_this()]() mutable {
        self->run();
        // Held past the thread's last word, which its end may otherwise free.
        const auto context = self->context_;
        self.reset();
        context->threads.leave();
    });
}

void DownThread::pause() {
    std::lock_guard lock(item_->mutex);
    paused_ = true;
    if (attached()) {
        item_->info.state = DROVANE_STATE_PAUSED;
        context_->messenger.post_state(DROVANE_STATE_PAUSED, item_->slot);
    }
}

void DownThread::stop(bool detach) {
    {
        std::lock_guard lock(item_->mutex);
        stopped_ = true;
        if (detach && attached())
            item_->worker = nullptr;
    }
    item_->wake.notify_all();
    http_.interrupt();
}

bool DownThread::attached() const {
    return item_->worker == this;
}

bool DownThread::wait_while_paused(std::unique_lock<std::mutex>& lock) {
    item_->wake.wait(lock, [&] { return !paused_ || stopped_; });
    return !stopped_ && attached();
}

bool DownThread::is_attached() {
    std::lock_guard lock(item_->mutex);
    return attached();
}

bool DownThread::is_stopped() {
    std::lock_guard lock(item_->mutex);
    return stopped_;
}

void DownThread::post_state(int code, bool stored) {
    std::lock_guard lock(item_->mutex);
    if (!attached())
        return;
    if (stored)
        item_->info.state = code;
    context_->messenger.post_state(code, item_->slot);
}

void DownThread::run() {
    int outcome = DROVANE_STATE_ENDED;
    for (int retries = 3;; --retries) {
        const BodyResult result = body_pass();
        if (result == BodyResult::gone)
            return;
        if (result == BodyResult::done || is_stopped())
            break;
        if (result == BodyResult::refused || retries == 0) {
            outcome = DROVANE_STATE_FAILED;
            break;
        }
    }
    if (!is_attached())
        return;
    if (outcome != DROVANE_STATE_FAILED && !is_stopped() && !fetch_lesson_list() && !is_stopped())
        outcome = DROVANE_STATE_FAILED;
    if (outcome != DROVANE_STATE_FAILED && info_.filesize > 0 && info_.downsize == info_.filesize) {
        if (copy_out())
            outcome = DROVANE_STATE_FINISHED;
        else if (not_written() || !is_stopped())
            outcome = DROVANE_STATE_FAILED;
    }
    {
        // The outcome is stored before the thread counts as ended, so that a
        // reader never sees no thread running and the item not yet ended.
        std::lock_guard lock(item_->mutex);
        if (!attached())
            return;
        item_->info.state = outcome;
    }
    if (const auto pool = pool_.lock())
        pool->thread_ended(item_->slot, this);
    post_state(outcome, false);
}

DownThread::BodyResult DownThread::body_pass() {
    const Settings& settings = context_->settings;
    ItemFile file;
    std::string namefile;
    {
        std::unique_lock lock(item_->mutex);
        if (!attached())
            return BodyResult::failed;
        DownState read = item_->info;
        if (ItemFile::open(item_->itemfile, read, file) != 1) {
            lock.unlock();
            if (const auto pool = pool_.lock())
                pool->free_slot(item_->slot, this);
            return BodyResult::gone;
        }
        item_->info = info_ = read;
        item_->namefile = namefile = settings.tpath + read.src.itemid + ".txt";
    }
    // The addresses carry the password: an item whose file names another
    // host than the service's is never fetched, and stays failed until the
    // learner deletes it.
    if (!is_on_service_host(info_.url, settings.service_address)) {
        qCWarning(download_log) << "item" << info_.src.itemid.c_str()
                                << ": its address is not on the service host";
        return BodyResult::refused;
    }
    if (info_.filesize >= 1 && info_.downsize >= info_.filesize)
        return BodyResult::done;
    if (!fetch_package_name(namefile))
        return BodyResult::failed;
    if (!is_stopped() && !ask_size(file))
        return BodyResult::failed;
    if (!is_stopped()) {
        post_state(DROVANE_STATE_RUNNING, true);
        if (!fetch_body(file) || !body_is_whole(file))
            return not_written() ? BodyResult::refused : BodyResult::failed;
        HttpSession::Request finish{build_item_url(info_, "finish", settings.user)};
        finish.head = true;
        if (!perform(std::move(finish)).ok)
            return BodyResult::failed;
    }
    return BodyResult::done;
}

bool DownThread::fetch_package_name(const std::string& namefile) {
    if (exists(namefile))
        return true;
    // Fetched beside its final name, so that a broken fetch never leaves half
    // a name that would not be fetched again.
    const std::string part = namefile + ".part";
    const bool fetched = fetch_to_file(
        {build_item_url(info_, "getpackagename", context_->settings.user)}, part, nullptr);
    std::lock_guard lock(item_->mutex);
    if (fetched && attached() && std::rename(part.c_str(), namefile.c_str()) == 0) {
        context_->messenger.post_item(DROVANE_ITEM_NAME_FETCHED, item_->slot);
        context_->messenger.post_state(DROVANE_STATE_NAME_FETCHED, item_->slot);
        return true;
    }
    std::remove(part.c_str());
    return false;
}

bool DownThread::ask_size(ItemFile& file) {
    post_state(DROVANE_STATE_ASKING_SIZE, true);
    HttpSession::Request request{build_item_url(info_, "down", context_->settings.user)};
    request.head = true;
    const HttpSession::Reply reply = perform(std::move(request));
    if (!reply.ok)
        return false;
    // What was received of a document that since has another length (or
    // that ran past it, so the length was wrong) is of no use: the item
    // starts afresh, name and size included.
    if (info_.filesize != 0 && reply.content_length >= 0 &&
        reply.content_length != info_.filesize && !start_afresh(file))
        return false;
    if (info_.filesize == 0) {
        if (reply.content_length > context_->settings.longest_document) {
            qCWarning(download_log) << "item" << info_.src.itemid.c_str()
                                    << ": the document is longer than a document may be";
            return false;
        }
        // Redirects stay on the service's host, so the name is the service's
        // own choice, the one its reply gives or else where the request
        // ended; it still names a file only when it is a plain name.
        std::optional<std::string> name = disposition_name(reply.disposition);
        if (name && name->empty())
            name = document_name(reply.effective_url);
        if (!name) {
            qCWarning(download_log) << "item" << info_.src.itemid.c_str()
                                    << ": the document's name is no plain file name";
            return false;
        }
        std::lock_guard lock(item_->mutex);
        if (!attached())
            return false;
        // A reply without a length leaves the size unknown, as 0: an item
        // file never holds a size below 0.
        info_.filesize = std::int32_t(std::max<std::int64_t>(reply.content_length, 0));
        info_.dfilename = *name;
        if (!file.patch_dfilename(info_.dfilename) || !file.patch_filesize(info_.filesize))
            return false;
        item_->info.filesize = info_.filesize;
        item_->info.dfilename = info_.dfilename;
        context_->messenger.post_state(DROVANE_STATE_SIZE_KNOWN, item_->slot);
    }
    rangebase_ = info_.downsize;
    return true;
}

bool DownThread::start_afresh(ItemFile& file) {
    std::lock_guard lock(item_->mutex);
    if (!attached() || !file.patch_downsize(0) || !file.truncate_body(0) || !file.patch_filesize(0))
        return false;
    info_.downsize = item_->info.downsize = 0;
    info_.filesize = item_->info.filesize = 0;
    qCInfo(download_log) << "item" << info_.src.itemid.c_str()
                         << ": the document's length changed; it starts afresh";
    context_->messenger.post_item(DROVANE_ITEM_STARTED_AFRESH, item_->slot);
    context_->messenger.post_state(DROVANE_STATE_SIZE_KNOWN, item_->slot);
    return true;
}

bool DownThread::fetch_body(ItemFile& file) {
    bool first = true;
    std::int64_t received = 0;
    // Without a length the server's clean close ends the document, which
    // may then grow only up to the longest document.
    const std::int64_t longest =
        info_.filesize > 0 ? info_.filesize
                           : std::min<std::int64_t>(context_->settings.longest_document, INT32_MAX);
    const auto start_over = [&] { // the item's lock held
        if (!file.patch_downsize(0) || !file.truncate_body(0))
            return false;
        rangebase_ = received = 0;
        info_.downsize = item_->info.downsize = 0;
        return true;
    };
    HttpSession::Request request{build_item_url(info_, "down", context_->settings.user)};
    request.range_start = rangebase_;
    request.on_body = [&](const char* bytes, std::size_t count, long status) {
        std::unique_lock lock(item_->mutex);
        if (!wait_while_paused(lock))
            return false;
        // The whole document came instead of the rest: start it again.
        if (first && rangebase_ > 0 && status == 200 && !start_over())
            return false;
        first = false;
        const std::int64_t end = rangebase_ + received + std::int64_t(count);
        if (end > longest) {
            // A body longer than its document is no document of ours: none
            // of it is kept, and the pass fails.
            qCWarning(download_log) << "item" << info_.src.itemid.c_str()
                                    << ": the body runs past the document's length";
            start_over();
            return false;
        }
        // Body bytes reach the file before the header says they are there.
        if (!file.write_body(rangebase_ + received, bytes, count) ||
            !file.patch_downsize(std::int32_t(end))) {
            not_written_ = true;
            return false;
        }
        received += std::int64_t(count);
        info_.downsize = item_->info.downsize = std::int32_t(end);
        context_->messenger.post_state(DROVANE_STATE_PROGRESS, item_->slot);
        return true;
    };
    return perform(std::move(request)).ok;
}

bool DownThread::body_is_whole(ItemFile& file) {
    std::lock_guard lock(item_->mutex);
    if (!attached())
        return false;
    // A document of unknown length ended with the server's clean close: its
    // length is what arrived.
    if (info_.filesize == 0 && info_.downsize > 0) {
        if (!file.patch_filesize(info_.downsize))
            return false;
        info_.filesize = item_->info.filesize = info_.downsize;
        context_->messenger.post_state(DROVANE_STATE_SIZE_KNOWN, item_->slot);
    }
    return info_.filesize > 0 && info_.downsize == info_.filesize;
}

bool DownThread::fetch_lesson_list() {
    const Settings& settings = context_->settings;
    const std::string& packageid = info_.src.packageid;
    const std::string list = settings.listpath + packageid + ".vxmi";
    if (trim_blanks(packageid).empty() || ascii_lower(file_extension(info_.dfilename)) != "vxp" ||
        exists(list))
        return true;
    post_state(DROVANE_STATE_FETCHING_LIST, false);
    // Every item of a package may fetch the list at once: each into a file
    // of its own, which then takes the list's name whole.
    const std::string temp = settings.listpath + packageid + "." + info_.src.itemid + ".vxemp";
    HttpSession::Request request{build_list_url(info_, settings.user, settings.verid)};
    request.fail_on_error = false;
    long status = 0;
    const bool fetched = fetch_to_file(std::move(request), temp, &status);
    std::lock_guard lock(item_->mutex);
    if (fetched && status == 200 && attached() && std::rename(temp.c_str(), list.c_str()) == 0)
        return true;
    std::remove(temp.c_str());
    return false;
}

bool DownThread::copy_out() {
    post_state(DROVANE_STATE_COPYING, false);
    ItemFile file;
    {
        std::lock_guard lock(item_->mutex);
        DownState read;
        if (!attached() || ItemFile::open(item_->itemfile, read, file) != 1)
            return false;
    }
    // Written beside its final name: an output file is always whole.
    const std::string output = output_file_name(info_, context_->settings.opath);
    const std::string temp = output + ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool copied = fd >= 0 && file.copy_body(fd, info_.filesize, [this] { return is_attached(); });
    if (fd >= 0)
        copied = ::close(fd) == 0 && copied;
    file.close();
    std::lock_guard lock(item_->mutex);
    if (copied && attached() && std::rename(temp.c_str(), output.c_str()) == 0) {
        context_->messenger.post_item(DROVANE_ITEM_FINISHED, item_->slot);
        std::remove(item_->itemfile.c_str());
        return true;
    }
    std::remove(temp.c_str());
    not_written_ = !copied && attached();
    return false;
}

bool DownThread::not_written() {
    if (!not_written_)
        return false;
    // Another pass would fail alike: the learner makes room first.
    qCWarning(download_log) << "item" << info_.src.itemid.c_str()
                            << ": the download folder could not be written";
    std::lock_guard lock(item_->mutex);
    if (attached())
        context_->messenger.post_item(DROVANE_ITEM_NOT_WRITTEN, item_->slot);
    return true;
}

HttpSession::Reply DownThread::perform(HttpSession::Request request) {
    request.keep_going = [this] {
        std::unique_lock lock(item_->mutex);
        return wait_while_paused(lock);
    };
    if (!request.keep_going())
        return {};
    HttpSession::Reply reply = http_.perform(request);
    if (!reply.ok)
        qCInfo(download_log) << "item" << info_.src.itemid.c_str() << ":" << reply.error.c_str();
    return reply;
}

bool DownThread::fetch_to_file(HttpSession::Request request, const std::string& target,
                               long* status) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::int64_t written = 0;
    request.on_body = [&](const char* bytes, std::size_t count, long) {
        if (written + std::int64_t(count) > longest_small_reply ||
            !write_all(fd, written, bytes, count))
            return false;
        written += std::int64_t(count);
        return true;
    };
    const HttpSession::Reply reply = perform(std::move(request));
    const bool closed = ::close(fd) == 0;
    if (status)
        *status = reply.status;
    return reply.ok && closed;
}

} // namespace drovane

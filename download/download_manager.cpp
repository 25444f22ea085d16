#include "download/download_manager.h"

#include "download/ascii.h"
#include "download/drovane.h"
#include "download/item_file.h"
#include "download/queue_file.h"
#include "download/request_urls.h"
#include "download/source_line.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace drovane {

namespace {

constexpr std::chrono::seconds longest_thread_wait{10};

std::vector<std::string> item_files_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind_error;
        if (entry.is_regular_file(kind_error) && name.front() != '.' &&
            ascii_lower(entry.path().extension().string()) == ".vxdt")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Lines end in CR LF as the link handler writes them, or in LF alone as
// other tools (echo) append them; the last may have no end.
std::vector<std::string_view> queue_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace

DownloadManager::DownloadManager(Settings settings, WindowHandle main_window, Timing timing)
    : context_(std::make_shared<LibraryContext>(std::move(settings), main_window,
                                                timing.longest_stall, timing.stall_clock)),
      pool_(std::make_shared<ItemPool>(context_)), timing_(timing) {}

// A manager already shut down has waited its own bound; it is not waited
// for again.
DownloadManager::~DownloadManager() {
    bool shut = false;
    {
        std::lock_guard lock(shutdown_mutex_);
        shut = shutting_down_;
    }
    if (!shut)
        shut_down(longest_thread_wait);
}

void DownloadManager::start() {
    for (const std::string& name : item_files_in(context_->settings.tpath))
        pool_->add_item(context_->settings.tpath + name);
    if (timing_.queue_period.count() > 0)
        queue_timer_.start(timing_.queue_period, [this] { drain_queue(); });
}

bool DownloadManager::shut_down(std::chrono::milliseconds wait) {
    {
        std::lock_guard lock(shutdown_mutex_);
        shutting_down_ = true;
    }
    shutdown_wake_.notify_all();
    // The timer goes first, so that no drain adds items to the emptied pool.
    queue_timer_.stop();
    pool_->clear_all();
    return context_->threads.wait_until_none(wait);
}

int DownloadManager::add_source_line(std::string_view line) {
    const Settings& settings = context_->settings;
    const SourceLine parsed = parse_source_line(line);
    if (parsed.elements.empty())
        return 0;
    if (!equal_ignoring_ascii_case(parsed.userid, settings.user.userid))
        return -2;
    // The learner asked for it, so hears why nothing came.
    if (!is_on_service_host(parsed.url, settings.service_address)) {
        context_->messenger.post_item(DROVANE_ITEM_OTHER_SERVICE, -1);
        return 0;
    }
    int result = 0;
    for (const SourceElement& element : parsed.elements) {
        // Asking again is the learner's wish to have the item after all:
        // one that stopped or failed runs again.
        const ItemPool::Requested requested = pool_->request_item(
            ItemFile::path_of(settings.tpath, element),
            [&] { return !ItemFile::create(settings.tpath, parsed.url, element).empty(); },
            [&](int slot) { context_->messenger.post_item(DROVANE_ITEM_ASKED_AGAIN, slot); });
        switch (requested.outcome) {
        case ItemPool::Requested::asked_again:
            break;
        case ItemPool::Requested::added:
            pause_after_add();
            break;
        case ItemPool::Requested::waiting:
            continue;
        case ItemPool::Requested::not_written:
            context_->messenger.post_item(DROVANE_ITEM_NOT_STARTED, -1);
            continue;
        case ItemPool::Requested::pool_full:
            context_->messenger.post_item(DROVANE_ITEM_LIST_FULL, -1);
            continue;
        }
        result = int(parsed.elements.size()) + 1;
    }
    return result;
}

void DownloadManager::pause_after_add() {
    std::unique_lock lock(shutdown_mutex_);
    shutdown_wake_.wait_for(lock, timing_.add_pause, [&] { return shutting_down_; });
}

void DownloadManager::drain_queue() {
    const std::string& tpath = context_->settings.tpath;
    claim_queue_file(tpath);
    const auto text = take_claimed_queue(tpath);
    if (!text)
        return;
    for (const std::string_view line : queue_lines(*text))
        add_source_line(line);
}

} // namespace drovane

#include "download/drovane.h"

#include "download/download_manager.h"
#include "download/longest_document.h"
#include "platform/core/files.h"
#include "platform/core/profile.h"

#include <memory>
#include <mutex>

namespace {

using drovane::DownloadManager;

// The library's one set of settings per process. The mark stays set after
// QoUnInitializtion: a process initialises the library once.
std::mutex library_mutex;
bool initialised = false;
std::unique_ptr<DownloadManager> manager;

constexpr auto shutdown_wait = std::chrono::seconds(1);

std::string text(const char* value) {
    return value ? value : "";
}

DownloadManager* current() {
    std::lock_guard lock(library_mutex);
    return manager.get();
}

const char* returned(std::string& buffer, std::string value) {
    buffer = std::move(value);
    return buffer.c_str();
}

QString settings_file() {
    return current_directory() + QStringLiteral("Morivanta.ini");
}

std::string service_address() {
    return read_profile_string(settings_file(), QStringLiteral("UrlList"),
                               QStringLiteral("mAddress"), QString())
        .toStdString();
}

} // namespace

int32_t QoInitializtion(const char* verid, const char* tpath, const char* opath,
                        const char* listpath, const char* userid, const char* password,
                        uint32_t mhandle) {
    std::lock_guard lock(library_mutex);
    if (initialised)
        return 0;
    initialised = true;
    drovane::Settings settings{text(verid),
                               text(tpath),
                               text(opath),
                               text(listpath),
                               {text(userid), text(password)},
                               service_address(),
                               drovane::read_longest_document(settings_file())};
    manager = std::make_unique<DownloadManager>(
        std::move(settings), static_cast<WindowHandle>(mhandle), DownloadManager::Timing{});
    manager->start();
    return 1;
}

int32_t QoUnInitializtion(void) {
    if (DownloadManager* library = current())
        library->shut_down(shutdown_wait);
    return 1;
}

int32_t QoBindStateWindow(uint32_t phandle) {
    if (DownloadManager* library = current())
        library->bind_state_window(static_cast<WindowHandle>(phandle));
    return 1;
}

int32_t QoAddNewDownItem(const char* srcbewrite, int32_t) {
    DownloadManager* library = current();
    return library ? library->add_source_line(text(srcbewrite)) : -1;
}

int32_t QoDeleteDownItem(int32_t itemindex) {
    if (DownloadManager* library = current())
        library->pool().delete_item(itemindex);
    return 0;
}

int32_t QoStartDownItem(int32_t itemindex) {
    DownloadManager* library = current();
    return library ? library->pool().start_item(itemindex) : 0;
}

int32_t QoPauseDownItem(int32_t itemindex) {
    DownloadManager* library = current();
    return library ? library->pool().pause_item(itemindex) : 0;
}

int32_t QoStopDownItem(int32_t itemindex) {
    DownloadManager* library = current();
    return library ? library->pool().stop_item(itemindex) : 0;
}

int32_t QoGetDownItemTotals(void) {
    DownloadManager* library = current();
    return library ? library->pool().running_count() : 0;
}

const char* QoReadItemInfo(int32_t ftype, uint32_t itemindex) {
    thread_local std::string buffer;
    DownloadManager* library = current();
    return returned(buffer, library ? library->pool().item_field(ftype, itemindex) : "");
}

const char* QoReadAllItemState(const char* comparttag) {
    thread_local std::string buffer;
    DownloadManager* library = current();
    return returned(buffer, library ? library->pool().read_all_states(text(comparttag)) : "");
}

const char* QoReadItemState(int32_t itemindex, const char* comparttag) {
    thread_local std::string buffer;
    DownloadManager* library = current();
    return returned(buffer, library ? library->pool().read_state(itemindex, text(comparttag)) : "");
}

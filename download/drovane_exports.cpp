#include "download/drovane.h"

#include "download/download_manager.h"
#include "download/longest_document.h"
#include "platform/core/exit_destructors.h"
#include "platform/core/files.h"
#include "platform/core/never_destroyed.h"
#include "platform/core/profile.h"
#include "platform/core/shutdown.h"

#include <memory>
#include <mutex>

namespace {

using drovane::DownloadManager;

// The library's one set of settings per process. The mark stays set after
// QoUnInitializtion: a process initialises the library once.
struct Library {
    std::mutex mutex;
    bool initialised = false;
    // Shared with each call under way, so that an end meanwhile frees it after.
    std::shared_ptr<DownloadManager> manager;
};

// Never destroyed: a caller's thread may call in after main and finds no
// manager; the manager itself ends with QoUnInitializtion or the program's
// parts.
Library& the_library() {
    static platform::NeverDestroyed<Library> held;
    return held.get();
}

// An item thread in a slow connect sees its stop at curl's next progress
// call, within a second.
constexpr auto shutdown_wait = std::chrono::seconds(2);

std::string text(const char* value) {
    return value ? value : "";
}

std::shared_ptr<DownloadManager> current() {
    std::lock_guard lock(the_library().mutex);
    return the_library().manager;
}

void end_manager() {
    std::shared_ptr<DownloadManager> ending;
    {
        std::lock_guard lock(the_library().mutex);
        ending.swap(the_library().manager);
    }
    if (ending)
        ending->shut_down(shutdown_wait);
}

// The library unloaded before the program ends takes its manager with it,
// and its stop, whose code goes with it. After main the manager has already
// ended.
[[gnu::destructor]] void end_at_unload() {
    platform::forget_part(platform::LongLivedPart::downloads);
    end_manager();
}

const char* returned(std::string& buffer, std::string value) {
    buffer = std::move(value);
    return buffer.c_str();
}

// The program that loads the library, the downloader, refuses to start in a
// folder other than its own, so the current folder is its application folder.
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
    std::lock_guard lock(the_library().mutex);
    if (the_library().initialised)
        return 0;
    the_library().initialised = true;
    drovane::Settings settings{text(verid),
                               text(tpath),
                               text(opath),
                               text(listpath),
                               {text(userid), text(password)},
                               service_address(),
                               drovane::read_longest_document(settings_file())};
    the_library().manager = std::make_shared<DownloadManager>(
        std::move(settings), static_cast<WindowHandle>(mhandle), DownloadManager::Timing{});
    the_library().manager->start();
    platform::end_with_program(platform::LongLivedPart::downloads, end_manager);
    return 1;
}

int32_t QoUnInitializtion(void) {
    end_manager();
    return 1;
}

int32_t QoBindStateWindow(uint32_t phandle) {
    if (const auto library = current())
        library->bind_state_window(static_cast<WindowHandle>(phandle));
    return 1;
}

int32_t QoAddNewDownItem(const char* srcbewrite, int32_t) {
    const auto library = current();
    return library ? library->add_source_line(text(srcbewrite)) : -1;
}

int32_t QoDeleteDownItem(int32_t itemindex) {
    if (const auto library = current())
        library->pool().delete_item(itemindex);
    return 0;
}

int32_t QoStartDownItem(int32_t itemindex) {
    const auto library = current();
    return library ? library->pool().start_item(itemindex) : 0;
}

int32_t QoPauseDownItem(int32_t itemindex) {
    const auto library = current();
    return library ? library->pool().pause_item(itemindex) : 0;
}

int32_t QoStopDownItem(int32_t itemindex) {
    const auto library = current();
    return library ? library->pool().stop_item(itemindex) : 0;
}

int32_t QoGetDownItemTotals(void) {
    const auto library = current();
    return library ? library->pool().running_count() : 0;
}

// Each text returned lives in a buffer of the calling thread's own, which ends
// with that thread.
EXIT_DESTRUCTOR_ALLOWED_BEGIN
const char* QoReadItemInfo(int32_t ftype, uint32_t itemindex) {
    thread_local std::string buffer;
    const auto library = current();
    return returned(buffer, library ? library->pool().item_field(ftype, itemindex) : "");
}

const char* QoReadAllItemState(const char* comparttag) {
    thread_local std::string buffer;
    const auto library = current();
    return returned(buffer, library ? library->pool().read_all_states(text(comparttag)) : "");
}

const char* QoReadItemState(int32_t itemindex, const char* comparttag) {
    thread_local std::string buffer;
    const auto library = current();
    return returned(buffer, library ? library->pool().read_state(itemindex, text(comparttag)) : "");
}
EXIT_DESTRUCTOR_ALLOWED_END

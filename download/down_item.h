#pragma once

#include "download/records.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace drovane {

class DownThread;

// One download item. Its lock guards its information and its item file; the
// item's thread and the caller's thread both use it.
struct DownItem {
    DownItem(std::string itemfile_, int slot_) : itemfile(std::move(itemfile_)), slot(slot_) {}

    const std::string itemfile;
    const int slot;

    std::mutex mutex;
    // Wakes a paused thread.
    std::condition_variable wake;
    DownState info;
    std::string namefile;
    // The one thread that may still act on the item; none once detached.
    const DownThread* worker = nullptr;
};

} // namespace drovane

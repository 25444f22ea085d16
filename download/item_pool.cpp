/*
 * Keeps download items in numbered slots and starts, pauses, stops and removes the threads working
 * on them. A slot with an item but no thread is idle and can be started again; one without an item
 * is free. Calls arrive from the library's callers and from the item threads themselves, which
 * pass their own address so that a late report from a replaced thread can be told apart. The
 * running count follows the slots' threads and changes under the same lock.
 */
#include "download/item_pool.h"

#include "download/down_thread.h"
#include "download/drovane.h"
#include "download/file_names.h"

#include <cstdio>
#include <filesystem>

namespace drovane {

namespace {

// Returns a copy, so that the item's lock is held just for the copying and callers can build their
// texts from one consistent state.
DownState copy_info(DownItem& item) {
    std::lock_guard lock(item.mutex);
    return item.info;
}

void detach_worker(DownItem& item) {
    std::lock_guard lock(item.mutex);
    item.worker = nullptr;
}

} // namespace

// The thread gets a weak pointer to the pool, so pool and threads do not keep each other alive in
// a circle. The slot must hold an item and no thread, or the count would go wrong.
void ItemPool::start_thread(Slot& slot) {
    slot.thread = DownThread::create(slot.item, weak_from_this(), context_);
    slot.thread->resume();
    ++running_;
}

int ItemPool::add_item(const std::string& itemfile) {
    std::lock_guard lock(mutex_);
    return add_item_locked(itemfile);
}

// Separate from `add_item` because `request_item` already holds the lock, which one thread cannot
// take twice. The lowest free slot wins: with 0 and 2 taken, the item gets 1.
int ItemPool::add_item_locked(const std::string& itemfile) {
    for (int index = 0; index < capacity; ++index) {
        Slot& slot = slots_[index];
        if (slot.item)
            continue;
        slot.item = std::make_shared<DownItem>(itemfile, index);
        start_thread(slot);
        return index;
    }
    return -1;
}

// Both callbacks run with the pool's lock held, so they must not call back into the pool.
ItemPool::Requested ItemPool::request_item(const std::string& itemfile,
                                           const std::function<bool()>& create_file,
                                           const std::function<void(int slot)>& asked_again) {
    // Under the lock, so that two requests at once never give one file two items.
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        if (!slot.item || slot.item->itemfile != itemfile)
            continue;
        const int state = copy_info(*slot.item).state;
        // The search goes on, as an unfinished item of the same file may sit in a later slot.
        if (state == DROVANE_STATE_FINISHED)
            continue;
        asked_again(slot.item->slot);
        // An item without a thread gets a new one, a paused one is resumed, and one already
        // running is left as it is.
        if (!slot.thread)
            start_thread(slot);
        else if (state == DROVANE_STATE_PAUSED)
            slot.thread->resume();
        return {Requested::asked_again, slot.item->slot};
    }
    if (!create_file()) {
        // A file that no item holds waits for the next start, as one that
        // found the pool full does.
        std::error_code error;
        return {std::filesystem::exists(itemfile, error) ? Requested::waiting
                                                         : Requested::not_written};
    }
    // With the pool full, the file just written stays on disk.
    const int slot = add_item_locked(itemfile);
    return slot < 0 ? Requested{Requested::pool_full} : Requested{Requested::added, slot};
}

template <class Act> int ItemPool::act_on_item(long long index, Act act) {
    // Tested as `long long`, before the index is narrowed anywhere.
    if (!in_range(index))
        return -1;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[index];
    return slot.item ? act(slot) : 0;
}

int ItemPool::start_item(long long index) {
    return act_on_item(index, [this](Slot& slot) {
        if (copy_info(*slot.item).state == DROVANE_STATE_FINISHED)
            return 0;
        if (slot.thread)
            slot.thread->resume();
        else
            start_thread(slot);
        return 1;
    });
}

int ItemPool::pause_item(long long index) {
    // An idle item has nothing to pause and still counts as done.
    return act_on_item(index, [](Slot& slot) {
        if (slot.thread)
            slot.thread->pause();
        return 1;
    });
}

int ItemPool::stop_item(long long index) {
    return act_on_item(index, [this](Slot& slot) {
        if (slot.thread) {
            // Still attached: the thread reports its own end (state 0).
            slot.thread->stop(false);
            // Dropping the thread at once lets `start_item` create a new one straight away. When
            // the old thread reports its end, it no longer matches the slot, so the count is not
            // lowered twice.
            slot.thread.reset();
            --running_;
        }
        return 1;
    });
}

// Works in two steps: the slot is emptied under the pool's lock, then the files are removed
// without it. The local pointer keeps the item alive in between.
int ItemPool::delete_item(long long index) {
    if (!in_range(index))
        return 0;
    std::shared_ptr<DownItem> item;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[index];
        if (!slot.item)
            return 0;
        if (slot.thread) {
            slot.thread->stop(true);
            slot.thread.reset();
            --running_;
        }
        item = std::move(slot.item);
        // A stopped thread that is still finishing lets go of the item too.
        detach_worker(*item);
    }
    std::string namefile;
    bool finished = false;
    {
        std::lock_guard lock(item->mutex);
        namefile = item->namefile;
        finished = item->info.state == DROVANE_STATE_FINISHED;
    }
    // A finished item left no files of its own: those of its id now are a
    // later request's.
    if (!finished) {
        std::remove(item->itemfile.c_str());
        if (!namefile.empty())
            std::remove(namefile.c_str());
    }
    // Posted with neither lock held, so whoever receives it may call the pool.
    context_->messenger.post_state(DROVANE_STATE_DELETED, int(index));
    return 0;
}

void ItemPool::clear_all() {
    std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
        if (slot.thread)
            slot.thread->stop(true);
        if (slot.item)
            detach_worker(*slot.item);
        slot = Slot{};
    }
    running_ = 0;
}

int ItemPool::running_count() const {
    std::lock_guard lock(mutex_);
    return running_;
}

// An index out of range and an empty slot give the same result. The copy stays valid if the item
// is deleted afterwards.
std::optional<DownState> ItemPool::item_info(long long index) const {
    if (!in_range(index))
        return std::nullopt;
    std::lock_guard lock(mutex_);
    const Slot& slot = slots_[index];
    if (!slot.item)
        return std::nullopt;
    return copy_info(*slot.item);
}

std::string ItemPool::item_field(int code, long long index) const {
    const auto info = item_info(index);
    if (!info)
        return {};
    switch (code) {
    case DROVANE_FIELD_NAME:
        return info->src.itemname;
    case DROVANE_FIELD_ITEM_ID:
        return info->src.itemid;
    case DROVANE_FIELD_ORDER_ID:
        return info->src.orderid;
    case DROVANE_FIELD_SIZE:
        return std::to_string(info->filesize);
    case DROVANE_FIELD_RECEIVED:
        return std::to_string(info->downsize);
    case DROVANE_FIELD_DOCUMENT:
        return info->dfilename;
    case DROVANE_FIELD_OUTPUT_PATH:
        return output_file_name(*info, context_->settings.opath);
    default:
        return {};
    }
}

// The caller must have made sure that the slot holds an item. With "|" as separator, slot 3 gives
// "3|", then state, order id, item id, name, full size, received size and document name.
std::string ItemPool::state_line(int index, std::string_view separator) const {
    const DownState info = copy_info(*slots_[index].item);
    std::string line = std::to_string(index);
    for (const std::string& field :
         {std::to_string(info.state), info.src.orderid, info.src.itemid, info.src.itemname,
          std::to_string(info.filesize), std::to_string(info.downsize), info.dfilename}) {
        line += separator;
        line += field;
    }
    return line;
}

std::string ItemPool::read_state(long long index, std::string_view separator) const {
    if (!in_range(index))
        return {};
    std::lock_guard lock(mutex_);
    return slots_[index].item ? state_line(int(index), separator) : std::string();
}

// One lock spans the whole list, so no slot is filled or emptied halfway through. Each line ends
// in a line break, the last one too; without items the text is empty.
std::string ItemPool::read_all_states(std::string_view separator) const {
    std::lock_guard lock(mutex_);
    std::string lines;
    for (int index = 0; index < capacity; ++index)
        if (slots_[index].item)
            lines += state_line(index, separator) + "\r\n";
    return lines;
}

void ItemPool::thread_ended(int index, const DownThread* thread) {
    if (!in_range(index))
        return;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[index];
    // If an item is stopped and started again, the slot holds the second thread when the first
    // reports its end, and the report is ignored. The item stays in its slot either way.
    if (slot.item && slot.thread.get() == thread) {
        slot.thread.reset();
        --running_;
    }
}

void ItemPool::free_slot(int index, const DownThread* thread) {
    if (!in_range(index))
        return;
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[index];
    if (!slot.item)
        return;
    {
        std::lock_guard item_lock(slot.item->mutex);
        // Compares with the item's `worker`, not the slot's thread: `stop_item` clears the latter
        // and leaves the former, so a stopped thread can still free its slot.
        if (slot.item->worker != thread)
            return;
    }
    // After a stop the thread has been taken off the count already.
    if (slot.thread)
        --running_;
    // Must follow the end of the item lock's scope, as this may destroy the item together with its
    // mutex.
    slot = Slot{};
}

} // namespace drovane

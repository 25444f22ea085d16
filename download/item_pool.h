#pragma once

#include "download/down_item.h"
#include "download/library_context.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace drovane {

class DownThread;

// The download items in 1024 slots; a slot's index is the item's identity
// towards the caller. One lock guards the slots and the running count; it is
// always taken before an item's lock, never after.
class ItemPool : public std::enable_shared_from_this<ItemPool> {
  public:
    static constexpr int capacity = 1024;

    explicit ItemPool(std::shared_ptr<LibraryContext> context) : context_(std::move(context)) {}

    // What a request for an item came to, and the slot of the item that
    // runs for it (-1 when none does).
    struct Requested {
        enum Outcome { asked_again, added, waiting, not_written, pool_full } outcome;
        int slot = -1;
    };

    // The new item's slot (its thread started), or -1 when none is free.
    int add_item(const std::string& itemfile);
    // A request for the item of `itemfile`. Its unfinished item runs (one
    // that stopped, failed or was paused starts again); else a new item
    // takes the file that `create_file` writes. A finished item of the same
    // file is no hindrance: it keeps its slot and its row. An item file that
    // lies there held by no item is left for the next start (`waiting`).
    // `asked_again` hears of an unfinished item's slot before the item runs
    // again, so that word of the request comes before anything the item says.
    Requested request_item(const std::string& itemfile, const std::function<bool()>& create_file,
                           const std::function<void(int slot)>& asked_again);
    // -1 slot out of range; 0 empty slot (or, for start, a finished item); 1 done.
    int start_item(long long slot);
    int pause_item(long long slot);
    int stop_item(long long slot);
    // Removes the item with its item and name files; always 0.
    int delete_item(long long slot);
    // Detaches every thread and empties every slot; the files stay.
    void clear_all();

    int running_count() const;
    std::optional<DownState> item_info(long long slot) const;
    // The text of field `code` (0 to 6); empty for anything else.
    std::string item_field(int code, long long slot) const;
    std::string read_state(long long slot, std::string_view separator) const;
    std::string read_all_states(std::string_view separator) const;

    // From an item's thread when its pass has ended.
    void thread_ended(int slot, const DownThread* thread);
    // From an item's thread when its item file cannot be read.
    void free_slot(int slot, const DownThread* thread);

  private:
    struct Slot {
        std::shared_ptr<DownItem> item;
        std::shared_ptr<DownThread> thread;
    };

    static bool in_range(long long slot) { return slot >= 0 && slot < capacity; }
    // Runs `act` on the slot of item `index` under the lock: -1 for an index
    // out of range, 0 for an empty slot, otherwise what `act` returns.
    template <class Act> int act_on_item(long long index, Act act);
    void start_thread(Slot& slot);                                      // lock held
    int add_item_locked(const std::string& itemfile);                   // lock held
    std::string state_line(int slot, std::string_view separator) const; // lock held

    const std::shared_ptr<LibraryContext> context_;
    mutable std::mutex mutex_;
    std::array<Slot, capacity> slots_;
    int running_ = 0;
};

} // namespace drovane

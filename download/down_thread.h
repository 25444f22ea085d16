#pragma once

#include "download/down_item.h"
#include "download/http_session.h"
#include "download/library_context.h"

#include <cstdint>
#include <memory>

namespace drovane {

class ItemFile;
class ItemPool;

// The worker of one item: runs one download pass (with its retries) and
// ends. Created held; the caller's thread pauses, resumes and stops it from
// outside, and it is never killed: a pause blocks it in its transfer, a stop
// breaks its request off.
class DownThread : public std::enable_shared_from_this<DownThread> {
  public:
    // Makes the new thread the item's worker, detaching any earlier one.
    static std::shared_ptr<DownThread> create(std::shared_ptr<DownItem> item,
                                              std::weak_ptr<ItemPool> pool,
                                              std::shared_ptr<LibraryContext> context);

    // Lets the thread run (it starts on the first call); state 1.
    void resume();
    // Holds the thread where it is, its connection left open; state 2.
    void pause();
    // Breaks the pass off; a detached thread no longer touches its item.
    void stop(bool detach);

  private:
    // gone: the item file cannot be read, and the item is removed;
    // refused: the item may not be fetched at all.
    enum class BodyResult { done, failed, refused, gone };

    DownThread(std::shared_ptr<DownItem> item, std::weak_ptr<ItemPool> pool,
               std::shared_ptr<LibraryContext> context);

    void run();
    BodyResult body_pass();
    bool fetch_package_name(const std::string& namefile);
    bool ask_size(ItemFile& file);
    // Drops what was received and the stored size; false when the item file
    // could not be written.
    bool start_afresh(ItemFile& file);
    bool fetch_body(ItemFile& file);
    // Whether the body holds the whole document, which may be sent "finish".
    bool body_is_whole(ItemFile& file);
    bool fetch_lesson_list();
    bool copy_out();
    // Whether a write to the download folder failed, a full disk say; tells
    // the main window when it did.
    bool not_written();

    HttpSession::Reply perform(HttpSession::Request request);
    // Fetches a small reply (at most 1 MiB) into `target`.
    bool fetch_to_file(HttpSession::Request request, const std::string& target, long* status);

    // These take the item's lock; each does nothing once detached.
    bool attached() const; // lock held
    bool wait_while_paused(std::unique_lock<std::mutex>& lock);
    bool is_attached();
    bool is_stopped();
    void post_state(int code, bool stored);

    const std::shared_ptr<DownItem> item_;
    const std::weak_ptr<ItemPool> pool_;
    const std::shared_ptr<LibraryContext> context_;
    HttpSession http_;

    // Guarded by the item's lock.
    bool started_ = false;
    bool paused_ = false;
    bool stopped_ = false;

    // The thread's own copy of the item's information.
    DownState info_;
    std::int64_t rangebase_ = 0;
    // A write to the download folder failed.
    bool not_written_ = false;
};

} // namespace drovane

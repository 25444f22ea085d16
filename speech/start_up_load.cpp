/*
 * Loads the lexicon, then a voice library, on a background thread and hands both over once. The
 * thread publishes its result under the mutex and sets `done`, which both take and the destructor
 * wait for. The state is jointly owned, so it outlives this object when the thread is detached.
 */
#include "speech/start_up_load.h"

#include "speech/lexicon.h"
#include "speech/library_choice.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

namespace vocalith {

namespace {

// Ends the engine's own stop: a load is a few file reads.
constexpr std::chrono::seconds longest_given_up_load{5};

} // namespace

struct StartUpLoad::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool taken = false;
    Loaded loaded;
    std::atomic<bool> given_up{false};
};

StartUpLoad::StartUpLoad(QString lexicon_path, QString choice, QString first_listed)
    : shared_(std::make_shared<Shared>()) {
    // The thread holds the shared state alone, never the engine.
    thread_ = std::thread([shared = shared_, lexicon_path = std::move(lexicon_path),
                           choice = std::move(choice), first_listed = std::move(first_listed)] {
        pthread_setname_np(pthread_self(), "speech start");
        Loaded loaded;
        loaded.lexicon = load_lexicon(lexicon_path);
        // Without a lexicon no voice is opened either. Only here is `given_up` looked at, so a
        // read already begun runs to its end.
        if (loaded.lexicon && !shared->given_up) {
            const QString path = library_exists(choice) ? choice : first_listed;
            if (path.isEmpty())
                loaded.lexicon.reset(); // with no voice library to open none is kept
            else
                loaded.voice = VoiceLibrary::open(path);
        }
        // Locked only after the file reads: held during them, the mutex would keep a waiter past
        // its bound.
        std::lock_guard lock(shared->mutex);
        shared->loaded = std::move(loaded);
        shared->done = true;
        shared->changed.notify_all();
    });
}

StartUpLoad::~StartUpLoad() {
    shared_->given_up = true;
    bool done;
    {
        std::unique_lock lock(shared_->mutex);
        done = shared_->changed.wait_for(lock, longest_given_up_load,
                                         [this] { return shared_->done; });
    }
    if (done)
        thread_.join();
    else
        thread_.detach();
}

std::optional<StartUpLoad::Loaded> StartUpLoad::take(std::chrono::milliseconds bound) {
    std::unique_lock lock(shared_->mutex);
    // `done` stays set after a take, so a second call passes the wait at once and `taken` turns it
    // away.
    if (!shared_->changed.wait_for(lock, bound, [this] { return shared_->done; }) || shared_->taken)
        return std::nullopt;
    shared_->taken = true;
    return std::move(shared_->loaded);
}

} // namespace vocalith

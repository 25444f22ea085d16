#pragma once

#include "speech/entry_table.h"
#include "speech/voice_library.h"

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace vocalith {

// What an engine reads as it starts, the lexicon and a voice library, read
// on a thread of its own, so that the caller that makes the engine (a
// window, with the library's first call) goes on at once.
class StartUpLoad {
  public:
    struct Loaded {
        std::unique_ptr<EntryTable> lexicon;
        std::unique_ptr<VoiceLibrary> voice; // null: no library opened
    };

    // Reads the lexicon at `lexicon_path` and opens `choice`, or else
    // `first_listed`; an empty path is none. Without either library to open
    // no lexicon is kept.
    StartUpLoad(QString lexicon_path, QString choice, QString first_listed);
    // Gives the load up at its next step and waits for it, bounded; a load
    // still running then ends on its own, holding nothing of the engine's.
    ~StartUpLoad();
    StartUpLoad(const StartUpLoad&) = delete;
    StartUpLoad& operator=(const StartUpLoad&) = delete;

    // What was loaded, waiting up to `bound` for it; nullopt while it is
    // still under way then, or once it has been taken.
    std::optional<Loaded> take(std::chrono::milliseconds bound);

  private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace vocalith

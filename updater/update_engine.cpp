/*
 * Keeps the window's one download engine behind a pointer that is filled at first use and can be
 * swapped. An empty pointer makes the next update_engine() build an Updrift from the settings
 * file, so g_currentdir must be set by then.
 */
#include "updater/update_engine.h"

#include "download/longest_document.h"
#include "platform/core/shutdown.h"
#include "updater/update_globals.h"

namespace {

// Never destroyed; the engine itself, with a download's thread, ends while
// the application runs.
std::unique_ptr<DownloadEngine>& installed() {
    static auto* const engine = [] {
        // Registered once, with the holder's creation; the reset destroys the engine but leaves
        // the holder.
        platform::end_with_program(platform::LongLivedPart::update_download,
                                   [] { installed().reset(); });
        return new std::unique_ptr<DownloadEngine>;
    }();
    return *engine;
}

} // namespace

DownloadEngine& update_engine() {
    if (!installed())
        installed() = std::make_unique<Updrift>(
            drovane::read_longest_document(g_currentdir + QStringLiteral("Morivanta.ini")));
    return *installed();
}

std::unique_ptr<DownloadEngine> set_update_engine(std::unique_ptr<DownloadEngine> engine) {
    std::unique_ptr<DownloadEngine> previous = std::move(installed());
    installed() = std::move(engine);
    return previous;
}

#include "updater/update_engine.h"

#include "download/longest_document.h"
#include "platform/core/shutdown.h"
#include "updater/update_globals.h"

namespace {

std::unique_ptr<DownloadEngine>& installed() {
    static std::unique_ptr<DownloadEngine> engine;
    return engine;
}

// A download's thread ends while the application runs.
const platform::ShutdownStep engine_end([] { installed().reset(); });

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

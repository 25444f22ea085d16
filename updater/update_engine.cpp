#include "updater/update_engine.h"

namespace {

std::unique_ptr<DownloadEngine>& installed() {
    static std::unique_ptr<DownloadEngine> engine;
    return engine;
}

} // namespace

DownloadEngine& update_engine() {
    if (!installed())
        installed() = std::make_unique<Updrift>();
    return *installed();
}

std::unique_ptr<DownloadEngine> set_update_engine(std::unique_ptr<DownloadEngine> engine) {
    std::unique_ptr<DownloadEngine> previous = std::move(installed());
    installed() = std::move(engine);
    return previous;
}

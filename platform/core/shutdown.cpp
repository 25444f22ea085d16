#include "platform/core/shutdown.h"

#include <QCoreApplication>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Registered {
    const ShutdownStep* owner;
    std::function<void()> stop;
};

struct Steps {
    std::mutex mutex;
    std::vector<Registered> waiting;
};

// Never destroyed: steps of libraries unloaded at exit still find it.
Steps& steps() {
    static Steps* const all = new Steps;
    return *all;
}

} // namespace

ShutdownStep::ShutdownStep(std::function<void()> stop) {
    Steps& all = steps();
    std::lock_guard lock(all.mutex);
    static const bool at_application_end = (qAddPostRoutine(shut_down_parts), true);
    (void)at_application_end;
    all.waiting.push_back({this, std::move(stop)});
}

ShutdownStep::~ShutdownStep() {
    Steps& all = steps();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.waiting, [this](const Registered& step) { return step.owner == this; });
}

void shut_down_parts() {
    Steps& all = steps();
    for (;;) {
        std::function<void()> stop;
        {
            std::lock_guard lock(all.mutex);
            if (all.waiting.empty())
                return;
            stop = std::move(all.waiting.back().stop);
            all.waiting.pop_back();
        }
        // Outside the lock: a stop may end a part that registers or leaves.
        stop();
    }
}

} // namespace platform

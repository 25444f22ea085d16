#include "platform/core/shutdown.h"

#include <QCoreApplication>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Registered {
    LongLivedPart part;
    std::function<void()> stop;
};

struct Steps {
    std::mutex mutex;
    std::vector<Registered> waiting;
};

// Never destroyed: a part made by a thread that outlives main still finds it.
Steps& steps() {
    static Steps* const all = new Steps;
    return *all;
}

} // namespace

void end_with_program(LongLivedPart part, std::function<void()> stop) {
    Steps& all = steps();
    std::lock_guard lock(all.mutex);
    static const bool at_application_end = (qAddPostRoutine(shut_down_parts), true);
    (void)at_application_end;
    all.waiting.push_back({part, std::move(stop)});
}

void forget_part(LongLivedPart part) {
    Steps& all = steps();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.waiting, [part](const Registered& step) { return step.part == part; });
}

void shut_down_parts() {
    Steps& all = steps();
    for (;;) {
        std::function<void()> stop;
        {
            std::lock_guard lock(all.mutex);
            if (all.waiting.empty())
                return;
            // The part made last by the written order, and of its kind the
            // one registered last.
            const auto last = std::max_element(
                all.waiting.rbegin(), all.waiting.rend(),
                [](const Registered& a, const Registered& b) { return a.part < b.part; });
            stop = std::move(last->stop);
            all.waiting.erase(std::next(last).base());
        }
        // Outside the lock: a stop may end a part that registers another.
        stop();
    }
}

} // namespace platform

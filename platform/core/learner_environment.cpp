#include "platform/core/learner_environment.h"

#include <QtGlobal>
#include <atomic>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

struct KeptEnvironment {
    std::vector<std::string> entries;
    std::vector<char*> pointers;
    // Kept, as a program may still be being started from it.
    const KeptEnvironment* replaced = nullptr;
};

// Never destroyed: a program may be started from a worker as the program
// ends.
std::atomic<const KeptEnvironment*> kept{nullptr};

} // namespace

void keep_learner_environment() {
    auto* environment = new KeptEnvironment;
    for (char** entry = environ; *entry; ++entry)
        environment->entries.emplace_back(*entry);
    for (std::string& entry : environment->entries)
        environment->pointers.push_back(entry.data());
    environment->pointers.push_back(nullptr);
    environment->replaced = kept;
    kept = environment;
}

char* const* learner_environment() {
    const KeptEnvironment* environment = kept;
    if (!environment)
        qFatal("A program is started before the learner's environment was kept in main");
    return environment->pointers.data();
}

} // namespace platform

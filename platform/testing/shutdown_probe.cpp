// The tests that the tests of the web test main run, one per process: each
// ends with a shutdown that hangs or not, in the web engine's part of it, in
// one of the program's own parts, or after main has returned.
#include "platform/core/shutdown.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void hang_forever() {
    for (;;)
        pause();
}

// A worker kept in a static, whose end waits for good.
struct StaticWorker {
    ~StaticWorker() {
        if (started)
            hang_forever();
    }
    bool started = false;
};

StaticWorker worker;

TEST(ShutdownProbe, Passes) {}

// Run while the application object goes, where the web engine shuts down.
TEST(ShutdownProbe, PassesThenHangs) {
    qAddPostRoutine(hang_forever);
}

TEST(ShutdownProbe, FailsThenHangs) {
    qAddPostRoutine(hang_forever);
    ADD_FAILURE() << "a check that fails";
}

TEST(ShutdownProbe, PassesThenAPartHangs) {
    static const platform::ShutdownStep part(hang_forever);
}

TEST(ShutdownProbe, PassesThenAStaticHangs) {
    worker.started = true;
}

} // namespace

// The tests that the tests of the web test main run, one per process: each
// ends with a shutdown that hangs or not.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Run while the application object goes, where the web engine shuts down.
void hang_forever() {
    for (;;)
        pause();
}

TEST(ShutdownProbe, Passes) {}

TEST(ShutdownProbe, PassesThenHangs) {
    qAddPostRoutine(hang_forever);
}

TEST(ShutdownProbe, FailsThenHangs) {
    qAddPostRoutine(hang_forever);
    ADD_FAILURE() << "a check that fails";
}

} // namespace

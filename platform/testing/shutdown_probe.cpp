// The tests that the tests of the web test main run, one per process: each
// ends with a shutdown that hangs or not, in the web engine's part of it, in
// the application object's end before that, in one of the program's own
// parts, or after main has returned.
#include "platform/core/shutdown.h"
#include "platform/web/web_browser.h"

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

// Run while the application object goes, by code of the project's own.
TEST(ShutdownProbe, PassesThenHangs) {
    qAddPostRoutine(hang_forever);
}

// Added before the engine starts, so run after the engine's own shutdown
// has begun, as a hang of the engine's would.
TEST(ShutdownProbe, PassesThenTheWebEngineHangs) {
    qAddPostRoutine(hang_forever);
    platform::WebBrowser browser;
    browser.view(); // loads the engine
}

TEST(ShutdownProbe, FailsThenHangs) {
    qAddPostRoutine(hang_forever);
    ADD_FAILURE() << "a check that fails";
}

TEST(ShutdownProbe, PassesThenAPartHangs) {
    platform::end_with_program(platform::LongLivedPart::network_gate, hang_forever);
}

TEST(ShutdownProbe, PassesThenAStaticHangs) {
    worker.started = true;
}

} // namespace

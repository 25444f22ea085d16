/*
 * Checks messages within one program. A posted message waits in the port's queue until the
 * window's thread handles events, while a sent one runs the handler at once on the calling thread.
 * The test's own thread stands for the window's thread.
 */
#include "platform/core/window_messages.h"
#include "platform/testing/event_wait.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct ReceivedOnThread {
    unsigned message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    QThread* thread;
};

TEST(WindowMessages, PostedFromAnyThreadArriveOnTheWindowsThreadInOrder) {
    QObject window;
    std::vector<ReceivedOnThread> received;
    // Declared after its owner, the port is destroyed first and leaves the owner's children, so
    // the owner does not delete it a second time.
    platform::WindowPort port(&window, [&](unsigned m, std::uintptr_t w, std::intptr_t l) {
        received.push_back({m, w, l, QThread::currentThread()});
        return 0L;
    });
    std::thread worker([&] {
        for (std::uintptr_t i = 0; i < 3; ++i)
            EXPECT_TRUE(post_message(port.handle(), wm_user, i, 10 + std::intptr_t(i)));
    });
    worker.join();
    // All three messages are queued by now, but this thread has handled no events since.
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(testing_support::wait_for([&] { return received.size() == 3; }));
    for (std::uintptr_t i = 0; i < 3; ++i) {
        EXPECT_EQ(received[i].message, wm_user);
        EXPECT_EQ(received[i].wparam, i);
        EXPECT_EQ(received[i].lparam, 10 + std::intptr_t(i));
        EXPECT_EQ(received[i].thread, QThread::currentThread());
    }
    EXPECT_EQ(send_message(port.handle(), wm_user + 1, 0, 0), 0);
    EXPECT_EQ(received.size(), 4u);
}

TEST(WindowMessages, AClosedWindowTakesNoMoreMessages) {
    int delivered = 0;
    WindowHandle handle = 0;
    {
        // On the heap, since deleting the window deletes the port as its child.
        auto* window = new QObject;
        auto* port = new platform::WindowPort(window, [&](unsigned, std::uintptr_t, std::intptr_t) {
            ++delivered;
            return 7L;
        });
        handle = port->handle();
        EXPECT_EQ(send_message(handle, wm_user, 0, 0), 7);
        EXPECT_TRUE(post_message(handle, wm_user, 0, 0));
        // The posted message is still queued here and goes with the port.
        delete window;
    }
    EXPECT_FALSE(post_message(handle, wm_user, 0, 0));
    EXPECT_EQ(send_message(handle, wm_user, 0, 0), 0);
    // Gives a leftover wake-up the chance to run; the count stays at 1, from the message sent
    // before.
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 1);
}

} // namespace

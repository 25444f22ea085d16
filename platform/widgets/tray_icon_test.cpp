/*
 * Checks which activations of a tray icon reach its window, and that they come through the event
 * loop, not at once. A port on a plain object records each message, and the test emits the Qt
 * icon's own signal, so no notification area or real mouse is needed.
 */
#include "platform/testing/event_wait.h"
#include "platform/widgets/tray_icon.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Posted {
    unsigned message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    bool operator==(const Posted&) const = default;
};

TEST(TrayIcon, AButtonReleasedOverTheIconIsPostedToItsWindow) {
    QObject window;
    std::vector<Posted> posted;
    platform::WindowPort port(&window, [&](unsigned m, std::uintptr_t w, std::intptr_t l) {
        posted.push_back({m, w, l});
        return 0L;
    });
    platform::TrayIcon tray(port.handle(), wm_user, 100, QIcon(), QStringLiteral("tip"));
    // The Qt icon is found as a child because `TrayIcon` makes itself its parent.
    auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), QStringLiteral("tip"));
    for (auto reason : {QSystemTrayIcon::DoubleClick, QSystemTrayIcon::Trigger,
                        QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Context})
        emit icon->activated(reason);
    // Posted, so nothing has arrived before the event loop runs.
    EXPECT_TRUE(posted.empty());
    const std::vector<Posted> expected{{wm_user, 100, wm_lbuttonup}, {wm_user, 100, wm_rbuttonup}};
    EXPECT_TRUE(testing_support::wait_for([&] { return posted.size() >= 2; }));
    // The wait ends at two messages; this further turn lets a surplus one arrive and fail the
    // comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, expected);
}

} // namespace

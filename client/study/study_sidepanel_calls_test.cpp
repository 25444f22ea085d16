/*
 * Runs the side panel inside a real study window, so that its clicks and lookups pass through the
 * calls that window installs. One test follows a click to the writing pad and closes both windows;
 * the other follows the dictionary pointer from an open client window to none.
 */
#include "client/animation/w_write.h"
#include "client/app/globals.h"
#include "client/controls/testing/skinned_test.h"
#include "client/sidepanel/control_studytree.h"
#include "client/sidepanel/control_studytree_calls.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

namespace {

// The panel in the study window, with the study window's own calls.
class PanelInStudyWindow : public SkinnedTest {
  protected:
    testing_support::HandTimings hand_timings;
};

TEST_F(PanelInStudyWindow, TheWritingPadOpensOverTheStudyWindow) {
    w_study* study = window_open<w_study>();
    study->uo_left->set_unit_size(855, 2600);
    control_studytree_tool_c* tools = study->uo_left->uo_study->uo_3;
    tools->setexpanding(true);
    // The panel unfolds by hand-driven ticks until its timing stops, so the button has its final
    // place before the click.
    while (tools->timing_1->running())
        tools->timing_1->tick();
    study->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(study));
    QTest::mouseClick(tools->uo_2, Qt::LeftButton);
    ASSERT_NE(global_window<w_write>(), nullptr);
    EXPECT_EQ(global_window<w_write>()->parentWidget(), study);
    // The pad may go only once events have run, hence the wait.
    study->close();
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_write>() == nullptr; }));
}

TEST_F(PanelInStudyWindow, TheDictionaryIsTheClientWindowsWhileOneIsOpen) {
    w_study* study = window_open<w_study>();
    wsdy_clients* clients = global_window<wsdy_clients>();
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(studytree_study_calls().dictionary(), &clients->uo_1->dw_2());
    delete study;
    // Deleting null does nothing, so this holds whether or not the client window went with the
    // study window.
    delete global_window<wsdy_clients>();
    EXPECT_EQ(studytree_study_calls().dictionary(), nullptr);
}

} // namespace

#include "platform/testing/paste_report.h"

namespace {

// The user id is the learner's to type in; the note is shown only.
TEST(InstallerTextFields, EveryPasteRouteRunsOnWithNothingCopiedOrTheCopyGone) {
    expect_pastes_run_on(QStringLiteral(TEXT_BOXES_PROBE),
                         {{"w_main.mle_1", false}, {"w_main.ddlb_1", true}});
}

} // namespace

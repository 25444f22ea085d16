/*
 * Hands the probe program and its one read-only field to expect_pastes_run_on.
 */
#include "platform/testing/paste_report.h"

namespace {

TEST(DownloaderTextFields, EveryPasteRouteRunsOnWithNothingCopiedOrTheCopyGone) {
    expect_pastes_run_on(QStringLiteral(TEXT_BOXES_PROBE), {{"w_hint.st_1", false}});
}

} // namespace

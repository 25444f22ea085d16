#include "platform/testing/paste_report.h"

namespace {

// The tools bar's boxes are the learner's to type in; the others show texts.
TEST(ClientTextFields, EveryPasteRouteRunsOnWithNothingCopiedOrTheCopyGone) {
    expect_pastes_run_on(QStringLiteral(TEXT_BOXES_PROBE), {{"uo_temp_tool.mle_2", true},
                                                            {"uo_temp_tool.mle_1", true},
                                                            {"wsdy_newword.mle_1", false},
                                                            {"wsdy_newword.sle_1", false},
                                                            {"w_materialinfo.mle_2", false},
                                                            {"w_option.mle_2", false}});
}

} // namespace

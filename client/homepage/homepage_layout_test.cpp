#include "client/homepage/homepage_layout.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(HomePageLayout, TheButtonsKeepToTheTopRightAndThePageFillsTheRest) {
    const struct {
        const char* name;
        int w;
        int h;
        homepage_layout want;
    } rows[] = {
        {"the design size",
         2798,
         1928,
         {.p_close = {2691, 20, 87, 72},
          .p_max = {2599, 20, 87, 72},
          .p_min = {2507, 20, 87, 72},
          .ole_1 = {27, 132, 2741, 1771},
          .uo_face = {0, 0, 2798, 1928}}},
        {"smaller than the margins",
         100,
         100,
         {.p_close = {-7, 20, 87, 72},
          .p_max = {-99, 20, 87, 72},
          .p_min = {-191, 20, 87, 72},
          .ole_1 = {27, 132, 43, -57},
          .uo_face = {0, 0, 100, 100}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const homepage_layout got = lay_out_homepage(row.w, row.h);
        EXPECT_EQ(got.p_close, row.want.p_close);
        EXPECT_EQ(got.p_max, row.want.p_max);
        EXPECT_EQ(got.p_min, row.want.p_min);
        EXPECT_EQ(got.ole_1, row.want.ole_1);
        EXPECT_EQ(got.uo_face, row.want.uo_face);
    }
}

} // namespace

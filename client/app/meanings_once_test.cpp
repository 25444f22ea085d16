#include "client/app/meanings_once.h"

#include <gtest/gtest.h>

namespace {

TEST(MeaningsOnce, ABareVerbAfterItsToFormIsLeftOut) {
    struct Case {
        const char* meanings;
        const char* shown;
    } cases[] = {
        {"/to shout/shout/to call/call/to be called/be called/", "/to shout/to call/to be called/"},
        {"to call; call;to order;order", "to call;to order"},
        {"/to eat/eat/", "/to eat/"},
        // Only right after its "to X", only whole, only the bare form.
        {"/eat/to eat/", "/eat/to eat/"},
        {"/to eat/eaten/eat/", "/to eat/eaten/eat/"},
        {"/to eat up/eat/", "/to eat up/eat/"},
        {"/to go / go /", "/to go /"},
        {"/to go/to go/", "/to go/to go/"},
        {"/today/day/", "/today/day/"},
        {"/to be (followed by substantives only)/correct/",
         "/to be (followed by substantives only)/correct/"},
        {"", ""},
        {"/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meanings_once(QString::fromUtf8(c.meanings)), QString::fromUtf8(c.shown))
            << c.meanings;
}

} // namespace

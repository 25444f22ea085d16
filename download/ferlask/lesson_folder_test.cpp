/*
 * Checks that the user folder gives the same path with and without its final slash.
 */
#include "download/ferlask/lesson_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(LessonFolder, JoinsTheUserFolderAndTheIdWithOneSlash) {
    EXPECT_EQ(lesson_folder("/app/users/u1", "77"), "/app/users/u1/77");
    EXPECT_EQ(lesson_folder("/app/users/u1/", "77"), "/app/users/u1/77");
}

} // namespace

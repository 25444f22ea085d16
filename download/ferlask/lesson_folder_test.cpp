#include "download/ferlask/lesson_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(LessonFolder, JoinsTheUserFolderAndTheIdWithOneSlash) {
    EXPECT_EQ(lesson_folder("/app/users/u1", "77"), "/app/users/u1/77");
    EXPECT_EQ(lesson_folder("/app/users/u1/", "77"), "/app/users/u1/77");
}

TEST(LessonFolder, OnlyAPlainIdNamesAFolder) {
    for (const char* id : {"77", "100103", "a.b", "..77"})
        EXPECT_TRUE(is_plain_name(id)) << id;
    for (const char* id : {"", ".", "..", "../77", "a/b", "a\\b", "/77"})
        EXPECT_FALSE(is_plain_name(id)) << id;
}

} // namespace

#pragma once

#include "client/app/globals.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

// A test that runs in a fresh application folder with the globals as at start.
class AppFolderTest : public testing::Test {
  protected:
    AppFolderTest() {
        reset_globals();
        g_currentdir = folder.path();
    }
    ~AppFolderTest() override { reset_globals(); }

    testing_support::ScratchFolder folder;
};

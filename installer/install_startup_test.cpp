#include "installer/install_startup.h"

#include "installer/install_globals.h"
#include "platform/core/install_folder.h"
#include "platform/core/registry.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(InstallStartup, TheRecordedFolderBecomesTheApplicationFolderWithItsSlash) {
    registry_write_string(product_registry_key, "Path", "/opt/lessons");
    EXPECT_TRUE(velmoriainstall_open());
    EXPECT_EQ(g_appdir, "/opt/lessons/");
}

TEST(InstallStartup, WithoutARecordedFolderTheInstallerSaysSoAndEnds) {
    for (const bool empty_value : {false, true}) {
        QFile::remove(registry_file());
        if (empty_value)
            registry_write_string(product_registry_key, "Path", "");
        testing_support::ScriptedMessageBoxes boxes;
        EXPECT_FALSE(velmoriainstall_open());
        EXPECT_TRUE(g_appdir.isEmpty());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, "Message");
    }
}

} // namespace

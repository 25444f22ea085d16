/*
 * Checks the surroundings that the shared test main gives each test: the scratch home, the message
 * box service that fails a test, and the absent secret store. The tests set up none of this
 * themselves, so they hold only in a process started by that main.
 */
#include "platform/core/registry.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/secret_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(TestProcess, RunsInAScratchHomeOfItsOwn) {
    const QString home = qEnvironmentVariable("HOME");
    // HOME is a folder inside the scratch root, so its parent is the root that the other paths are
    // compared with.
    const QFileInfo scratch(QFileInfo(home).absolutePath());
    EXPECT_TRUE(scratch.fileName().startsWith(QStringLiteral("morivanta-test-")));
    EXPECT_EQ(QDir::homePath(), home);
    EXPECT_TRUE(QFileInfo(home).isDir());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "MORIVANTA_REGISTRY"})
        EXPECT_EQ(QFileInfo(qEnvironmentVariable(variable)).absolutePath(),
                  scratch.absoluteFilePath())
            << variable;
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
              qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
              qEnvironmentVariable("XDG_CACHE_HOME"));
    struct stat runtime {};
    ASSERT_EQ(stat(qgetenv("XDG_RUNTIME_DIR").constData(), &runtime), 0);
    EXPECT_TRUE(S_ISDIR(runtime.st_mode));
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(runtime.st_mode & 0777, 0700u);
    EXPECT_EQ(registry_file(), qEnvironmentVariable("MORIVANTA_REGISTRY"));
}

TEST(TestProcess, AnUnexpectedMessageBoxFailsTheTestAndWaitsForNoOne) {
    {
        testing_support::ScriptedMessageBoxes boxes;
        boxes.answer_next(2);
        EXPECT_EQ(message_box("Expected", "", MessageIcon::None, MessageButtons::YesNo), 2);
    }
    // The scripted boxes have gone; what was there before them is back.
    static int answer = 0;
    // The macro takes up the failure it expects, so this test passes; it fails if no failure comes
    // or the text is not found in it.
    EXPECT_NONFATAL_FAILURE(
        answer = message_box("Title", "Text", MessageIcon::None, MessageButtons::YesNo, 2),
        "Unexpected message box \"Title\": Text");
    // `answer` began at 0, so the 1 shows that the call returned with the failing service's
    // answer.
    EXPECT_EQ(answer, 1);
}

TEST(TestProcess, HasNoSecretStore) {
    EXPECT_FALSE(platform::secret_store().write("user", "secret"));
    EXPECT_EQ(platform::secret_store().read("user"), std::nullopt);
}

} // namespace

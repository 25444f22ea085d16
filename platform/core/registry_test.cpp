/*
 * Checks the registry functions and install_folder() against a real INI file in a scratch folder.
 * The fixture points the environment variable at that file for the length of each test, so the
 * user's own registry file is not touched. Some tests write the file's text directly, others go
 * through the write functions and read the result back.
 */
#include "platform/core/install_folder.h"
#include "platform/core/registry.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

class Registry : public testing::Test {
  protected:
    // Declared before `registry`, whose path is built from it, and so destroyed after it.
    testing_support::ScratchFolder folder;
    const testing_support::ScopedEnvironment registry{"MORIVANTA_REGISTRY",
                                                      folder.file("reg/registry.ini").toUtf8()};
};

TEST_F(Registry, ReadsStringsAndNumbersWithoutRegardToCase) {
    folder.write(
        "reg/registry.ini",
        "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta]\nVersion=3.0\nCount=dword:7\n");
    // A value no read would give, so that a failed read can be seen to leave it alone.
    QString text = "keep";
    EXPECT_EQ(
        registry_read("hkey_local_machine\\software\\morivanta\\zeq_morivanta", "version", text),
        1);
    EXPECT_EQ(text, "3.0");
    long number = 0;
    EXPECT_EQ(
        registry_read("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta", "Count", number),
        1);
    EXPECT_EQ(number, 7);
    text = "keep";
    EXPECT_EQ(
        registry_read("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta", "Language", text),
        -1);
    EXPECT_EQ(text, "keep");
    // "Version" exists but holds the text 3.0, without the number prefix, so the numeric read
    // fails.
    EXPECT_EQ(
        registry_read("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta", "Version", number),
        -1);
}

TEST_F(Registry, WritesNumbersAndListsSubkeys) {
    EXPECT_EQ(registry_write_number("HKEY_CURRENT_USER\\Software\\Tool", "Flag", 0), 1);
    // Starts at 5, so that the 0 read back must come from the file.
    long number = 5;
    EXPECT_EQ(registry_read("HKEY_CURRENT_USER\\Software\\Tool", "flag", number), 1);
    EXPECT_EQ(number, 0);
    registry_write_string("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Pad", "Path", "/opt/pad");
    // No second "Pad" may come of this deeper key: only the part right below the asked key is
    // listed.
    registry_write_string("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Pad\\Deep", "x", "1");
    registry_write_string("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Cards", "Path", "/opt/cards");
    QStringList subkeys;
    // Asked with a closing backslash and in another case, which must make no difference.
    EXPECT_EQ(registry_get_subkeys("HKEY_LOCAL_MACHINE\\Software\\morivanta\\", subkeys), 1);
    EXPECT_EQ(subkeys, QStringList({"Pad", "Cards"}));
    EXPECT_EQ(registry_get_subkeys("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Cards", subkeys), 1);
    // The list still held "Pad" and "Cards" from the call before, so a success must replace it,
    // not add to it.
    EXPECT_TRUE(subkeys.isEmpty());
    EXPECT_EQ(registry_get_subkeys("HKEY_LOCAL_MACHINE\\Software\\Nothing", subkeys), -1);
    // "Car" is only the beginning of the name "Cards", not a key.
    EXPECT_EQ(registry_get_subkeys("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Car", subkeys), -1);
}

TEST_F(Registry, TheInstallFolderEndsInASlashAndIsEmptyWithoutAPath) {
    const struct {
        const char* stored; // nullptr: no value
        QString folder;
    } cases[] = {
        {"/opt/lessons", "/opt/lessons/"},
        {"/opt/lessons/", "/opt/lessons/"},
        {"", ""},
        {nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no value");
        // Empties the file, so that no Path from the case before is left, above all for the case
        // without a value.
        folder.write("reg/registry.ini", "");
        if (c.stored)
            registry_write_string(product_registry_key, "Path", c.stored);
        EXPECT_EQ(install_folder(), c.folder);
    }
}

} // namespace

/*
 * Checks where the password is after each read or save, with a secret store present and with none.
 * The fixture puts an encoded password in the settings before each test, and each test makes its
 * own MemorySecrets before touching the password functions. The tests then compare the settings
 * entry with the store's contents.
 */
#include "client/app/password_text.h"
#include "client/app/settings.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/login/remembered_password.h"
#include "platform/testing/memory_secret_store.h"

using testing_support::MemorySecrets;

namespace {

class RememberedPassword : public AppFolderTest {
  protected:
    // Member initialisers run before the constructor body, so left already holds its text here.
    RememberedPassword() { setsysinivalue("SYSTEM", "LPASS", left); }
    QString left_in_settings() const { return getsysinivalue("SYSTEM", "LPASS"); }

    const QString left = string_encode("older secret");
};

TEST_F(RememberedPassword, APasswordLeftByAnOlderClientMovesToAnEmptyStore) {
    MemorySecrets secrets;
    EXPECT_EQ(remembered_password("bob"), "older secret");
    EXPECT_EQ(secrets.kept().value("bob"), "older secret");
    EXPECT_EQ(left_in_settings(), "");
    // The settings entry is empty by now, so this second read has to come from the store.
    EXPECT_EQ(remembered_password("bob"), "older secret");
}

TEST_F(RememberedPassword, WithoutAStoreTheLeftPasswordStaysWhereItWas) {
    MemorySecrets missing(MemorySecrets::Store::Missing);
    EXPECT_EQ(remembered_password("bob"), "older secret");
    EXPECT_EQ(left_in_settings(), left);
    remember_password("bob", "older secret", true);
    EXPECT_EQ(left_in_settings(), left);
    EXPECT_EQ(remembered_password("bob"), "older secret");

    // Unticking the box still forgets it.
    remember_password("bob", "older secret", false);
    EXPECT_EQ(left_in_settings(), "");
}

TEST_F(RememberedPassword, WithoutAUserIdTheLeftPasswordStaysWhereItWas) {
    MemorySecrets secrets;
    EXPECT_EQ(remembered_password(""), "older secret");
    EXPECT_EQ(left_in_settings(), left);
    EXPECT_TRUE(secrets.kept().isEmpty());

    // The old entry is still there; saving the new password under an id must drop it, or it would
    // win the next read.
    remember_password("bob", "new secret", true);
    EXPECT_EQ(secrets.kept().value("bob"), "new secret");
    EXPECT_EQ(left_in_settings(), "");
}

} // namespace

/*
 * Compares enciphered passwords with figures worked out by hand, using a fixed key of 27
 * characters and a pad written to the settings file.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/users/password_cipher.h"
#include "platform/core/runtime_error.h"

namespace {

const QString key = "abcdefghijklmnopqrstuvwxyz1";
const QString pad =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdef";

class Cipher : public AppFolderTest {
  protected:
    // The pad has to be in the settings file before a test calls string_encrypt, which reads it
    // through cipher_pad().
    Cipher() { folder.write("Morivanta.ini", ("[Security]\nCipherPad=" + pad + "\n").toUtf8()); }
};

// The pad's stretch from `position` (counted from 1), `length` long.
QString pad_part(int position, int length) {
    return pad.mid(position - 1, length);
}

TEST_F(Cipher, WorkedFigures) {
    // In the last case the code 0x8000 counts as -32768, so the sum is -32768 - 31 + 66 = -32733.
    // With its key character that makes 7 characters, and 28 come from the pad.
    const struct {
        const char* name;
        QString password;
        QString enciphered;
    } cases[] = {
        {"empty: the pad from 35 to 69", "", pad_part(35, 35)},
        {"one character: 97 + 97 - 62, then the pad", "a", "132a" + pad_part(31, 31)},
        {"eight characters fill 32, the pad 3 more", "abcdefgh",
         "132a134b136c138d140e142f144g146h" + pad_part(3, 3)},
        {"twelve characters take no pad", "abcdefghijkl",
         "132a134b136c138d140e142f144g146h148i150j152k154l"},
        {"a code of 32768 and more counts negative", QString(QChar(0x8000)),
         "-32733a" + pad_part(28, 28)},
    };
    for (const auto& c : cases) {
        const QString enciphered = string_encrypt(c.password, key);
        EXPECT_EQ(enciphered, c.enciphered) << c.name;
        // Eight characters give 32 and are filled up to 35; twelve already give 48, which is
        // neither padded nor cut.
        if (c.password.size() <= 8) {
            EXPECT_EQ(enciphered.size(), 35) << c.name;
        }
    }
}

TEST_F(Cipher, EveryTwentySeventhCharacterTakesTheKeysPositionZero) {
    // Position 0 of the key is empty: code 0, and no key character follows.
    const QString enciphered = string_encrypt(QString(28, u'A'), key);
    // 'A' with the 26th key character 'z', then 65 - 31 - 31, then 'A' with 'a' again.
    EXPECT_TRUE(enciphered.endsWith("125z3100a")) << enciphered.toStdString();
}

// The key's length is the divisor that picks the key position, so an empty key has to be refused
// before the loop.
TEST_F(Cipher, AnEmptyKeyIsARuntimeError) {
    EXPECT_THROW(string_encrypt("secret", ""), platform::RuntimeError);
}

} // namespace

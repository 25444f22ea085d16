/*
 * Checks INI reading and writing on real files in a scratch folder. Most tests lay down exact
 * bytes, call the read or write function, then compare the returned text or the whole file, so
 * damage to an untouched line, line end or encoding mark shows too. Calls within a test build on
 * each other, as each successful write leaves the file that the next call loads, so their order
 * matters.
 */
#include "platform/core/profile.h"
#include "platform/core/text_encoding.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

TEST(Profile, ReadsWithoutRegardToCaseAndFirstMatchWins) {
    ScratchFolder folder;
    // The first section holds mouse_default twice, which tells the first match from a later one;
    // "other" is only in the second [option], so the search must go on past the first.
    folder.write("a.ini",
                 "; comment\r\n[OPTION]\r\nmouse_default = analyse \r\nMouse_Default=second\r\n"
                 "[option]\r\nother=x\r\n[Empty]\r\nkey=\r\n");
    const QString file = folder.file("a.ini");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"OPTION", "Mouse_default", "analyse"}, // case and blanks around the value
        {"option", "MOUSE_DEFAULT", "analyse"}, // the first of two keys
        {"Option", "other", "x"},               // a second section of the same name
        {"Empty", "key", ""},
        {"OPTION", "missing", "dflt"},
        {"missing", "other", "dflt"},
        {"; comment", "", "dflt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_profile_string(file, c.section, c.key, "dflt"), c.expected)
            << c.section << "/" << c.key;
    EXPECT_EQ(read_profile_string(folder.file("none.ini"), "OPTION", "x", "dflt"), "dflt");
}

TEST(Profile, WriteChangesOnlyItsLine) {
    ScratchFolder folder;
    folder.write(
        "a.ini",
        "; keep me\r\n[SYSTEM]\r\nLUSER=old\r\nLANGUAGE=cn.ini\r\n\r\n[UrlList]\r\nmAddress=h\r\n");
    const QString file = folder.file("a.ini");

    // The file keeps its own spelling, LUSER, because only the text after "=" is replaced.
    EXPECT_EQ(write_profile_string(file, "system", "luser", "新用户"), 1);
    // A new key goes after LANGUAGE, the section's last non-blank line, so the blank line before
    // [UrlList] stays where it was.
    EXPECT_EQ(write_profile_string(file, "SYSTEM", "MEMORYPASS", "1"), 1);
    // With no such section, a blank line, the header and the entry are added at the end.
    EXPECT_EQ(write_profile_string(file, "WLOGIN", "W_X", "120"), 1);

    EXPECT_EQ(
        folder.read("a.ini"),
        QString("; keep me\r\n[SYSTEM]\r\nLUSER=新用户\r\nLANGUAGE=cn.ini\r\nMEMORYPASS=1\r\n\r\n"
                "[UrlList]\r\nmAddress=h\r\n\r\n[WLOGIN]\r\nW_X=120\r\n")
            .toUtf8());
}

TEST(Profile, NamesWithSurroundingBlanksMatchTheTrimmedNamesOfTheFile) {
    ScratchFolder folder;
    folder.write("a.ini", "[SYSTEM]\r\nLUSER=old\r\n");
    const QString file = folder.file("a.ini");

    // Tab and vertical tab are trimmed like spaces, so this finds LUSER.
    EXPECT_EQ(write_profile_string(file, " system\t", "luser\v", "new"), 1);
    EXPECT_EQ(write_profile_string(file, " WLOGIN ", " W_X", "120"), 1);
    // The write before stored the key without its blank, so this turns 120 into 121 and adds no
    // second entry.
    EXPECT_EQ(write_profile_string(file, "WLOGIN", "W_X ", "121"), 1);

    EXPECT_EQ(folder.read("a.ini"),
              QByteArray("[SYSTEM]\r\nLUSER=new\r\n\r\n[WLOGIN]\r\nW_X=121\r\n"));
    EXPECT_EQ(read_profile_string(file, " SYSTEM ", "\tLUSER\v", "dflt"), "new");
    EXPECT_EQ(read_profile_string(file, "wlogin", "w_x", "dflt"), "121");
}

TEST(Profile, WriteKeepsTheLineEndsOfTheLinesItDoesNotChange) {
    ScratchFolder folder;
    // The last line's lone CR belongs to its text, because no LF follows it.
    folder.write("a.ini", "[S]\na=1\r\nb=2\r");
    const QString file = folder.file("a.ini");
    EXPECT_EQ(write_profile_string(file, "S", "a", "3"), 1);
    EXPECT_EQ(folder.read("a.ini"), QByteArray("[S]\na=3\r\nb=2\r"));

    // A last line ending in carriage returns, in a file of line feeds: the
    // line end the write adds must not turn the file's other lines into
    // CR LF lines at the next write.
    folder.write("b.ini", "[S]\na=1\r\r");
    const QString second = folder.file("b.ini");
    // The first pass adds [T] and leaves CR CR LF in the file, so the second load picks CR LF for
    // added lines. That pass finds c and rewrites only its line, so the bytes must stay equal.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(write_profile_string(second, "T", "c", "4"), 1);
        EXPECT_EQ(folder.read("b.ini"), QByteArray("[S]\na=1\r\r\n\n[T]\nc=4\n")) << i;
    }
}

TEST(Profile, WriteCreatesTheFileAndLongValuesComeBackWhole) {
    ScratchFolder folder;
    const QString file = folder.file("new.ini");
    // 70000 of these characters take 210000 bytes in UTF-8, so a cut at 64 KiB would show.
    const QString long_value = QString(70000, QChar(u'简'));
    EXPECT_EQ(write_profile_string(file, "CODE", "JT", long_value), 1);
    EXPECT_EQ(read_profile_string(file, "code", "jt", ""), long_value);
    // A file that cannot be opened counts as empty, so here it is the save that fails.
    EXPECT_EQ(write_profile_string(folder.file("no/such/folder/x.ini"), "a", "b", "c"), -1);
}

TEST(Profile, RefusesWritesThatWouldChangeTheFileLayout) {
    ScratchFolder folder;
    const QByteArray original = "[USERINFO]\r\nUserName=Li\r\n";
    folder.write("u.ini", original);
    const QString file = folder.file("u.ini");
    // Without the length, the literal would end at its NUL and give "a", which is a valid name.
    const QString nul = QString::fromLatin1("a\0b", 3);
    const struct {
        const char* name;
        QString section;
        QString key;
        QString value;
    } refused[] = {
        {"line feed in the value", "USERINFO", "UserName", "Li\n[SYSTEM]\nLUSER=x"},
        {"carriage return in the value", "USERINFO", "UserName", "Li\r"},
        {"NUL in the value", "USERINFO", "UserName", nul},
        {"line feed in the key", "USERINFO", "a\nb", "v"},
        {"carriage return in the key", "USERINFO", "a\rb", "v"},
        {"NUL in the key", "USERINFO", nul, "v"},
        {"= in the key", "USERINFO", "UserName=x", "v"},
        {"key read as a section", "USERINFO", "[SYSTEM]", "v"},
        {"key read as a section after blanks", "USERINFO", " [SYSTEM", "v"},
        {"key read as a comment", "USERINFO", ";note", "v"},
        {"line feed in the section", "USER\nINFO", "k", "v"},
        {"carriage return in the section", "USER\rINFO", "k", "v"},
        {"NUL in the section", nul, "k", "v"},
        {"] in the section", "a]b", "k", "v"},
    };
    // Names and value are checked before the file is loaded or saved, so an existing file keeps
    // its bytes and a missing one is not created.
    for (const auto& r : refused) {
        EXPECT_EQ(write_profile_string(file, r.section, r.key, r.value), -1) << r.name;
        EXPECT_EQ(folder.read("u.ini"), original) << r.name;
        EXPECT_EQ(write_profile_string(folder.file("new.ini"), r.section, r.key, r.value), -1)
            << r.name;
        EXPECT_FALSE(QFile::exists(folder.file("new.ini"))) << r.name;
    }
    EXPECT_FALSE(is_profile_value("a\nb"));
    // The reader splits a line at its first "=", so a later one is part of the value.
    EXPECT_TRUE(is_profile_value("a=b;[c]"));

    // What only looks alike is stored and comes back.
    const struct {
        QString section;
        QString key;
        QString value;
    } stored[] = {
        {"USERINFO", "UserName", "a=b;[c]"},
        {"a[b;c", "k]ey", "v"},
        {"USERINFO", "mid;dle[", "v"},
    };
    // For a key, "[" and ";" matter only as its first non-blank character, and "]" matters only in
    // a section name.
    for (const auto& s : stored) {
        EXPECT_EQ(write_profile_string(file, s.section, s.key, s.value), 1) << s.key.toStdString();
        EXPECT_EQ(read_profile_string(file, s.section, s.key, ""), s.value) << s.key.toStdString();
    }
}

TEST(Profile, ReadsAndKeepsUtf16AndUtf8ByteOrderMarks) {
    ScratchFolder folder;
    for (TextEncoding encoding :
         {TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        folder.write("u.ini", encode_text("[app]\r\nlanguge_name=中文\r\n", encoding));
        const QString file = folder.file("u.ini");
        EXPECT_EQ(read_profile_string(file, "app", "languge_name", ""), "中文");
        write_profile_string(file, "app", "Version", "2");
        // Looks at the raw bytes, since the decoded text would be the same in each encoding.
        EXPECT_EQ(detect_text_encoding(folder.read("u.ini")), encoding);
        EXPECT_EQ(decode_text(folder.read("u.ini")), "[app]\r\nlanguge_name=中文\r\nVersion=2\r\n");
    }
}

TEST(Profile, ListsSectionNames) {
    ScratchFolder folder;
    folder.write("s.ini", "[a]\nx=1\n[B\\c]\n[a]\n");
    // Each header gives one name, so the repeated [a] is listed twice.
    EXPECT_EQ(profile_section_names(folder.file("s.ini")), QStringList({"a", "B\\c", "a"}));
}

} // namespace

/*
 * Checks item files on a real folder: creating and reading them back, patching them, resuming
 * after lost body bytes, and refusing damaged headers. The fixture supplies a scratch folder and a
 * helper that creates a file with short fixed texts. Several tests alter single bytes of such a
 * file, so their offsets depend on the header layout and on the lengths of those texts.
 */
#include "download/item_file.h"

#include "platform/testing/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using drovane::DownState;
using drovane::ItemFile;

class ItemFileTest : public ::testing::Test {
  protected:
    // Item paths are this text and the file name joined with nothing between, so it has to end in
    // a separator.
    std::string tpath() const { return scratch.path().toStdString(); }
    std::string create(const std::string& itemid = "i") {
        return ItemFile::create(tpath(), "abc", {"p", itemid, "...", "o"});
    }

    testing_support::ScratchFolder scratch;
};

TEST_F(ItemFileTest, CreatesTheHeaderAndReadsItBack) {
    const std::string path = create();
    ASSERT_EQ(path, tpath() + "i.vxdt");
    // 62 fixed bytes, five lengths of 4 bytes and the 9 characters of the texts make 91.
    EXPECT_EQ(scratch.read("i.vxdt").size(), 91);

    DownState info;
    ItemFile file;
    ASSERT_EQ(ItemFile::open(path, info, file), 1);
    EXPECT_EQ(info.headsize, 91);
    EXPECT_EQ(info.downsize, 0);
    EXPECT_EQ(info.filesize, 0);
    EXPECT_EQ(info.url, "abc");
    EXPECT_EQ(info.src.packageid, "p");
    EXPECT_EQ(info.src.itemid, "i");
    EXPECT_EQ(info.src.itemname, "...");
    EXPECT_EQ(info.src.orderid, "o");
}

TEST_F(ItemFileTest, LeavesAnExistingItemFileAlone) {
    scratch.write("i.vxdt", "mine");
    // The refusal rests on the file being there, not on its content, which is no valid header.
    EXPECT_EQ(create(), "");
    EXPECT_EQ(scratch.read("i.vxdt"), "mine");
}

TEST_F(ItemFileTest, PatchesAndBodySurviveReopening) {
    const std::string path = create();
    {
        // This scope closes the file before it is opened again, so the values checked below come
        // from disk.
        DownState info;
        ItemFile file;
        ASSERT_EQ(ItemFile::open(path, info, file), 1);
        ASSERT_TRUE(file.write_body(0, "hello", 5));
        ASSERT_TRUE(file.patch_downsize(5));
        ASSERT_TRUE(file.patch_filesize(1000));
        ASSERT_TRUE(file.patch_dfilename("a.vxp"));
    }
    DownState info;
    ItemFile file;
    ASSERT_EQ(ItemFile::open(path, info, file), 1);
    EXPECT_EQ(info.downsize, 5);
    EXPECT_EQ(info.filesize, 1000);
    EXPECT_EQ(info.dfilename, "a.vxp");
    EXPECT_EQ(info.src.orderid, "o");
    // The body still starts at 91: patching the name did not shift it.
    EXPECT_EQ(scratch.read("i.vxdt").mid(91), "hello");
}

TEST_F(ItemFileTest, ResumesFromTheBytesReallyOnDisk) {
    const std::string path = create();
    {
        DownState info;
        ItemFile file;
        ASSERT_EQ(ItemFile::open(path, info, file), 1);
        ASSERT_TRUE(file.write_body(0, "abc", 3));
        // Claims 400 bytes where 3 were written, as if the rest had been lost.
        ASSERT_TRUE(file.patch_downsize(400));
    }
    DownState info;
    ItemFile file;
    ASSERT_EQ(ItemFile::open(path, info, file), 1);
    EXPECT_EQ(info.downsize, 3);
}

TEST_F(ItemFileTest, RefusesFilesThatAreNotItemFiles) {
    EXPECT_EQ(
        [&] {
            DownState info;
            ItemFile file;
            return ItemFile::open(tpath() + "none.vxdt", info, file);
        }(),
        0);
    create();
    const std::string header = scratch.read("i.vxdt").toStdString();
    std::string negative_length = header;
    negative_length[62] = char(0xff);
    // Overwrites one integer of a good header in the file's byte order, so that nothing else can
    // be the cause of the refusal.
    const auto with_int = [&](std::size_t offset, std::uint32_t value) {
        std::string bytes = header;
        for (std::size_t i = 0; i < 4; ++i)
            bytes[offset + i] = char(value >> (8 * i) & 0xff);
        return bytes;
    };
    // Cut at 70, the file has one byte left after "abc", too few for the next length. The header
    // lengths 10 and 92 lie on either side of the true 91, and 0xffffffff reads back as -1.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut", header.substr(0, 70)},
        {"negative length", negative_length},
        {"header length inside the texts", with_int(0, 10)},
        {"header length past the texts", with_int(0, 92)},
        {"header length of 2 GiB", with_int(0, 0x7fffffff)},
        {"negative document size", with_int(8, 0xffffffff)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        scratch.write("bad.vxdt", QByteArray::fromStdString(c.bytes));
        DownState info;
        ItemFile file;
        EXPECT_EQ(ItemFile::open(tpath() + "bad.vxdt", info, file), -1) << c.name;
        EXPECT_FALSE(file.is_open()) << c.name;
    }
}

TEST_F(ItemFileTest, RefusesAnItemIdThatIsNoFileName) {
    // Written by hand: the source line parser never lets such ids through.
    const std::string path = ItemFile::create(tpath(), "abc", {"p", "xy", "...", "o"});
    const std::string header = scratch.read("xy.vxdt").toStdString();
    for (const char first : {'/', '.'}) {
        std::string bytes = header;
        // The sum is 78, the first byte of the item id: past the fixed part, the address with its
        // length, the package id with its length, and the id's own length. "xy" turns into "/y" or
        // ".y" while every length still holds, so it is the id check that refuses the file.
        bytes[62 + 4 + 3 + 4 + 1 + 4] = first;
        scratch.write("xy.vxdt", QByteArray::fromStdString(bytes));
        DownState info;
        ItemFile file;
        EXPECT_EQ(ItemFile::open(path, info, file), -1) << first;
    }
}

TEST_F(ItemFileTest, WritesOnlyHeadersItCanReadBack) {
    // The header of texts p, i, "..." and o, less the address.
    const std::size_t rest = 82 + 6;
    // `rest` is the 62 fixed bytes, 20 bytes of lengths and the 6 characters of the other texts.
    // An address of 1048576 - 88 = 1048488 characters thus fills the header to the last byte
    // allowed.
    const std::string longest(std::size_t(ItemFile::longest_header) - rest, 'u');
    const std::string path = ItemFile::create(tpath(), longest, {"p", "i", "...", "o"});
    ASSERT_EQ(path, tpath() + "i.vxdt");
    DownState info;
    ItemFile file;
    ASSERT_EQ(ItemFile::open(path, info, file), 1);
    EXPECT_EQ(info.headsize, ItemFile::longest_header);
    EXPECT_EQ(info.url, longest);
    EXPECT_EQ(info.src.orderid, "o");

    // One character more is too long. The id differs from the first file's, since a second "i"
    // would be refused for existing already.
    EXPECT_EQ(ItemFile::create(tpath(), longest + "u", {"p", "j", "...", "o"}), "");
    EXPECT_FALSE(QFile::exists(scratch.file("j.vxdt")));
}

} // namespace

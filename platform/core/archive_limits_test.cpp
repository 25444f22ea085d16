// Packs built to hurt: far larger unpacked than packed, with headers that
// lie about their sizes, or killed midway through their unpack.
#include "platform/core/archive.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace {

using testing_support::entries_in;
using testing_support::ScratchFolder;

// Sixty-four bits wide, so that sizes multiplied from it are not held to the range of an int.
constexpr std::int64_t mebibyte = 1 << 20;

// One entry's bytes as the archive holds them, with what its headers claim.
struct RawEntry {
    // Written unchecked, so a test may use names a packing tool would turn down, such as an empty
    // one.
    std::string name;
    std::string packed; // raw deflate data
    std::uint32_t crc;
    std::int64_t size; // the size the headers give
};

// Lowest byte first, as zip headers store numbers: put(out, 0x21, 2) adds 21 00. Higher bytes are
// dropped, so a two-byte field holds at most 65535.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// A zip archive written byte by byte, so that its headers say what the test
// wants them to say.
void write_raw_pack(const QString& path, const std::vector<RawEntry>& entries) {
    // The central directory must follow all entries yet needs each one's offset, so one loop fills
    // both strings and the directory is appended at the end.
    std::string archive;
    std::string directory;
    for (const RawEntry& entry : entries) {
        const auto offset = std::uint32_t(archive.size());
        // Shared by the local header and the directory record, so a false size is the same in both
        // and a reader cannot catch it by comparing them.
        const auto common = [&](std::string& out) {
            put(out, 20, 2); // version needed
            put(out, 0, 2);  // flags
            put(out, 8, 2);  // deflated
            put(out, 0, 2);  // time
            put(out, 0x21, 2);
            put(out, entry.crc, 4);
            put(out, std::uint32_t(entry.packed.size()), 4);
            put(out, std::uint32_t(entry.size), 4);
            put(out, std::uint32_t(entry.name.size()), 2);
            put(out, 0, 2); // extra field
        };
        put(archive, 0x04034b50, 4);
        common(archive);
        archive += entry.name + entry.packed;
        put(directory, 0x02014b50, 4);
        put(directory, 3 << 8 | 20, 2); // made on Unix
        common(directory);
        put(directory, 0, 2); // comment
        put(directory, 0, 2); // disk
        put(directory, 0, 2); // internal attributes
        // Mode 0644 of a regular file in the upper half, which the 3 for Unix above gives its
        // meaning. Folder entries get it too; only their name's ending marks them.
        put(directory, 0100644u << 16, 4);
        put(directory, offset, 4);
        directory += entry.name;
    }
    const auto directory_offset = std::uint32_t(archive.size());
    archive += directory;
    put(archive, 0x06054b50, 4);
    put(archive, 0, 4);
    put(archive, std::uint32_t(entries.size()), 2);
    put(archive, std::uint32_t(entries.size()), 2);
    put(archive, std::uint32_t(directory.size()), 4);
    put(archive, directory_offset, 4);
    put(archive, 0, 2);
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test goes on without a whole pack.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(archive.data(), qint64(archive.size())), qint64(archive.size()));
}

// `mebibytes` MiB of zeros as one entry, without ever holding them: after a
// full flush the compressor starts afresh, so every further mebibyte packs to
// the same bytes, which are repeated. About 1 KiB per MiB.
RawEntry zeros_entry(const std::string& name, std::int64_t mebibytes) {
    const std::string zeros(std::size_t(mebibyte), '\0');
    z_stream stream{};
    // Minus 15 asks for raw deflate data, without zlib's header and trailer, as a zip entry holds
    // it.
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The stream keeps its state between calls, while each call gets a buffer large enough to take
    // its piece in one go; the unused end is cut off.
    const auto pack = [&](const std::string& input, int flush) {
        std::string out(std::size_t(deflateBound(&stream, uLong(input.size())) + 64), '\0');
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = uInt(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.erase(out.size() - stream.avail_out);
        return out;
    };
    // `first` opens the stream, while `again` follows a full flush. The third piece must equal the
    // second, since the loop below relies on it.
    const std::string first = pack(zeros, Z_FULL_FLUSH);
    const std::string again = pack(zeros, Z_FULL_FLUSH);
    EXPECT_EQ(pack(zeros, Z_FULL_FLUSH), again);
    RawEntry entry{name, first, 0, mebibytes * mebibyte};
    for (std::int64_t i = 1; i < mebibytes; ++i)
        entry.packed += again;
    // Adds the closing block, without which the data would read as cut short. It fits after any
    // number of copies, since a full flush leaves nothing to refer back to.
    entry.packed += pack({}, Z_FINISH);
    deflateEnd(&stream);
    // The whole checksum is joined from that of one piece, without reading 1 GiB. It has to be
    // right, or the entry could fail as damaged for a reason the test did not mean.
    const uLong piece = crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), uInt(zeros.size()));
    uLong crc = piece;
    for (std::int64_t i = 1; i < mebibytes; ++i)
        crc = crc32_combine(crc, piece, z_off_t(mebibyte));
    entry.crc = std::uint32_t(crc);
    return entry;
}

// The bytes of every file below `folder`.
std::int64_t bytes_under(const QString& folder) {
    std::int64_t total = 0;
    // With an error code given, a folder that is missing yields an empty walk and a total of 0
    // instead of an exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             QFile::encodeName(folder).toStdString(), error))
        if (entry.is_regular_file())
            total += std::int64_t(entry.file_size());
    return total;
}

TEST(ArchiveLimits, APackThatWouldUnpackPastTheLimitsIsRefusedBeforeAnythingIsWritten) {
    ScratchFolder scratch;
    // 1 GiB in about 1 MiB.
    write_raw_pack(scratch.file("bomb.vxp"), {zeros_entry("s1.wav", 1024)});
    // Under 2 MiB for 1 GiB is more than 512 bytes per packed byte, past the default ratio of 200.
    // The default total is 1 GiB too, so the first case below rests on the ratio alone.
    ASSERT_LT(QFileInfo(scratch.file("bomb.vxp")).size(), 2 * mebibyte);
    // 4 MiB of entries, each packed within the ratio.
    write_raw_pack(scratch.file("many.vxp"), {zeros_entry("a.wav", 1), zeros_entry("b.wav", 1),
                                              zeros_entry("c.wav", 1), zeros_entry("d.wav", 1)});
    // 1000 MiB in about 1 MiB, no entry above 1 MiB.
    std::vector<RawEntry> thousand(1000, zeros_entry("s.wav", 1));
    for (std::size_t i = 0; i < thousand.size(); ++i)
        thousand[i].name = "s" + std::to_string(i) + ".wav";
    write_raw_pack(scratch.file("thousand.vxp"), thousand);
    ASSERT_LT(QFileInfo(scratch.file("thousand.vxp")).size(), 2 * mebibyte);
    scratch.write("users/u1/77/main.html", "old");
    // Deflate reaches about 1032 to 1 at best, so a ratio of 2000 leaves only the total to refuse
    // the pack. Entries of exactly 1 MiB are not larger than `ratio_floor`; a thousand of them
    // stay under the total of 1024 MiB but pass the 64 MiB of `pack_ratio_floor`, where the ratio
    // counts for the pack.
    const struct {
        const char* name;
        const char* pack;
        UnpackLimits limits;
    } cases[] = {
        {"a 1 GiB entry, past the ratio", "bomb.vxp", {}},
        {"a 1 GiB entry, past the total",
         "bomb.vxp",
         {.most_bytes = 512 * mebibyte, .most_ratio = 2000}},
        {"entries past the total together", "many.vxp", {.most_bytes = 3 * mebibyte}},
        {"1 MiB entries past the ratio together", "thousand.vxp", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decomAllFile(scratch.file(c.pack), scratch.file("users/u1/new"), c.limits),
                  unpack_too_large);
        EXPECT_FALSE(QFileInfo::exists(scratch.file("users/u1/new")));
        EXPECT_EQ(
            unpack_replacing_folder(scratch.file(c.pack), scratch.file("users/u1/77"), c.limits),
            unpack_too_large);
        EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
        EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old");
    }
    // Within the limits the same packs unpack: a few tight entries may pack
    // as tightly as they like together.
    EXPECT_EQ(decomAllFile(scratch.file("many.vxp"), scratch.file("users/u1/new")), 1);
    EXPECT_EQ(bytes_under(scratch.file("users/u1/new")), 4 * mebibyte);
}

// An empty file as an entry: an empty deflate stream.
RawEntry empty_entry(const std::string& name) {
    // The length is given because the second byte is zero, at which a plain C string would end.
    // Size and checksum are true: both are 0 for no bytes.
    return {name, std::string("\x03\x00", 2), 0, 0};
}

// Many small files would fill the file system's table of files long before
// the bytes add up; names it cannot hold mark a malformed pack. Either is
// refused before anything is written.
TEST(ArchiveLimits, APackOfTooManyEntriesOrOverlongNamesIsRefusedWithItsReason) {
    ScratchFolder scratch;
    std::vector<RawEntry> many;
    // `<=` makes 10001 entries, one past the default. Dropping the last gives exactly 10000, which
    // must still unpack.
    for (int i = 0; i <= UnpackLimits{}.most_entries; ++i)
        many.push_back(empty_entry("s" + std::to_string(i) + ".wav"));
    write_raw_pack(scratch.file("many.vxp"), many);
    many.pop_back();
    write_raw_pack(scratch.file("enough.vxp"), many);
    // One name of 5004 bytes, where common file systems stop at 255. The good entry comes first,
    // so a check made only while writing would leave main.html behind.
    write_raw_pack(scratch.file("long-name.vxp"),
                   {empty_entry("main.html"), empty_entry(std::string(5000, 'n') + ".wav")});
    std::string deep;
    // Each part fits by itself, but 40 times 256 bytes and the file's name make 10245, past the
    // 4096 Linux takes for a path. The 41 parts are past the allowed depth as well, yet the result
    // expected below is the unwritable name.
    for (int i = 0; i < 40; ++i)
        deep += std::string(255, 'd') + "/";
    write_raw_pack(scratch.file("deep.vxp"),
                   {empty_entry("main.html"), empty_entry(deep + "s.wav")});
    scratch.write("users/u1/77/main.html", "old");
    const struct {
        const char* pack;
        int result;
    } cases[] = {
        {"many.vxp", unpack_too_large},
        {"long-name.vxp", unpack_unwritable_name},
        {"deep.vxp", unpack_unwritable_name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        EXPECT_EQ(decomAllFile(scratch.file(c.pack), scratch.file("users/u1/new")), c.result);
        EXPECT_FALSE(QFileInfo::exists(scratch.file("users/u1/new")));
        EXPECT_EQ(unpack_replacing_folder(scratch.file(c.pack), scratch.file("users/u1/77")),
                  c.result);
        EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
        EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});
    }
    EXPECT_EQ(decomAllFile(scratch.file("enough.vxp"), scratch.file("users/u1/new")), 1);
    EXPECT_EQ(entries_in(scratch.file("users/u1/new")).size(), qsizetype(many.size()));
}

// The folders a name passes through are made as surely as its file, so they
// count against the bound with the entries, once however many names share
// them; a chain deeper than any lesson's is refused whatever its length.
TEST(ArchiveLimits, TheFoldersThatNamesImplyCountAgainstTheBound) {
    ScratchFolder scratch;
    const auto chain = [](char letter, int folders) {
        std::string path;
        for (int i = 0; i < folders; ++i)
            path += std::string(1, letter) + "/";
        return path;
    };
    // 16 folders and the file make 17 parts, one more than `most_depth`; the 15 folders of the
    // next pack make 16, which is allowed.
    write_raw_pack(scratch.file("deep.vxp"),
                   {empty_entry("main.html"), empty_entry(chain('d', 16) + "s.wav")});
    write_raw_pack(scratch.file("as-deep-as-allowed.vxp"),
                   {empty_entry("main.html"), empty_entry(chain('d', 15) + "s.wav")});
    // 4 entries, 64 folders.
    write_raw_pack(scratch.file("chains.vxp"),
                   {empty_entry(chain('a', 15) + "s.wav"), empty_entry(chain('b', 15) + "s.wav"),
                    empty_entry(chain('c', 15) + "s.wav"), empty_entry(chain('e', 15) + "s.wav")});
    // 40 entries, one folder.
    std::vector<RawEntry> shared;
    for (int i = 0; i < 40; ++i)
        shared.push_back(empty_entry("jresourcefile/s" + std::to_string(i) + ".wav"));
    write_raw_pack(scratch.file("shared.vxp"), shared);
    scratch.write("users/u1/77/main.html", "old");
    // With 50 allowed, chains.vxp has 4 files and 4 * 15 = 60 folders, 64 in all, though its
    // entries alone would fit. shared.vxp has 40 files and one folder, 41; counting the folder
    // once per name would give 80.
    const UnpackLimits fifty{.most_entries = 50};
    // The refused packs come first: an accepted one replaces the lesson, after which the check for
    // "old" would fail.
    const struct {
        const char* pack;
        UnpackLimits limits;
        int result;
    } cases[] = {
        {"deep.vxp", {}, unpack_too_deep},
        {"chains.vxp", fifty, unpack_too_large},
        {"as-deep-as-allowed.vxp", {}, 1},
        {"shared.vxp", fifty, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        EXPECT_EQ(decomAllFile(scratch.file(c.pack), scratch.file("users/u1/new"), c.limits),
                  c.result);
        EXPECT_EQ(QFileInfo::exists(scratch.file("users/u1/new")), c.result == 1);
        // Cleared before the replacing unpack, since the listing of users/u1 below expects 77
        // alone and the next case expects no leftover.
        std::filesystem::remove_all(QFile::encodeName(scratch.file("users/u1/new")).toStdString());
        EXPECT_EQ(
            unpack_replacing_folder(scratch.file(c.pack), scratch.file("users/u1/77"), c.limits),
            c.result);
        EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
        if (c.result != 1) {
            EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old");
        }
    }
}

// Names that no unpack could write as they are mark a malformed pack, not a
// full disk, whichever way they mark folders.
TEST(ArchiveLimits, APackWithAnEmptyNameOrAFileWhereAFolderMustBeCannotBeWritten) {
    // File first and folder first both appear, so the clash has to be found whichever name comes
    // earlier. "./pic/" clashes with "pic" only after "." is worked out.
    const struct {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"empty name", {"main.html", ""}},
        {"a file, then a folder of its name", {"main.html", "pic", "pic/a.gif"}},
        {"a folder, then a file of its name", {"pic/a.gif", "main.html", "pic"}},
        {"a folder entry and a file of one name", {"pic/", "pic"}},
        {"a file and a folder entry of one name", {"pic", "./pic/"}},
        {"a folder entry written with a backslash and a file of its name", {"pic\\", "pic"}},
        {"a file, then a folder of its name written with a backslash", {"pic", "pic\\a.gif"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        std::vector<RawEntry> entries;
        for (const std::string& name : c.names)
            entries.push_back(empty_entry(name));
        write_raw_pack(scratch.file("pack.vxp"), entries);
        scratch.write("users/u1/77/main.html", "old");

        EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("users/u1/new")),
                  unpack_unwritable_name);
        EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77")),
                  unpack_unwritable_name);
        EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
        EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});
    }
}

TEST(ArchiveLimits, AnEntryLongerThanItsHeaderSaysIsStoppedThereAsDamaged) {
    ScratchFolder scratch;
    RawEntry liar = zeros_entry("s1.wav", 64);
    // The headers claim 1000 bytes for 64 MiB, small enough for the limits, so the excess shows
    // only while unpacking.
    liar.size = 1000;
    write_raw_pack(scratch.file("liar.vxp"), {liar});

    EXPECT_EQ(decomAllFile(scratch.file("liar.vxp"), scratch.file("out")), unpack_damaged);
    // What was written before the stop may stay, but no more than the header promised. A missing
    // folder counts as 0 here.
    EXPECT_LE(bytes_under(scratch.file("out")), 1000);
    EXPECT_EQ(extract_archive_entry(scratch.file("liar.vxp"), "s1.wav", scratch.file("one.wav")),
              unpack_damaged);
    EXPECT_LE(QFileInfo(scratch.file("one.wav")).size(), 1000);
}

TEST(ArchiveLimits, TheLimitsComeFromTheSettingsFile) {
    ScratchFolder scratch;
    scratch.write("Morivanta.ini", "[Unpack]\nMostBytes=5000\nMostRatio=7\n");
    scratch.write("other.ini", "[Unpack]\nMostBytes=-1\nMostRatio=lots\n");
    const UnpackLimits set = read_unpack_limits(scratch.file("Morivanta.ini"));
    EXPECT_EQ(set.most_bytes, 5000);
    EXPECT_EQ(set.most_ratio, 7);
    for (const char* file : {"other.ini", "missing.ini"}) {
        const UnpackLimits defaults = read_unpack_limits(scratch.file(file));
        EXPECT_EQ(defaults.most_bytes, std::int64_t(1) << 30) << file;
        EXPECT_EQ(defaults.most_ratio, 200) << file;
    }
}

// A pack of one entry, `main.html`, written with libzip's own checks.
void write_small_pack(const QString& path, const std::string& content) {
    // Size and checksum are the content's own, so these headers tell the truth. The checksum is
    // filled in below.
    RawEntry entry{"main.html", {}, 0, std::int64_t(content.size())};
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(256 + content.size() * 2, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.erase(out.size() - stream.avail_out);
    deflateEnd(&stream);
    entry.packed = out;
    entry.crc = std::uint32_t(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())));
    write_raw_pack(path, {entry});
}

TEST(ArchiveLimits, AReplacedFolderGetsTheModeOfANewFolderNotAWorkFoldersOwn) {
    ScratchFolder scratch;
    write_small_pack(scratch.file("pack.vxp"), "<p>");
    // A new folder gets 0777 without the umask's bits: 0777 & ~027 is 0750. That differs both from
    // a fixed 0700 and from the common 0755.
    const mode_t before = ::umask(027);
    ASSERT_TRUE(QDir().mkpath(scratch.file("users/u1/77")));
    // Stored here and judged once the umask is back: the umask belongs to the whole process, and a
    // failed ASSERT would leave the test with 027 still set.
    const int unpacked =
        unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77"));
    ::umask(before);
    ASSERT_EQ(unpacked, 1);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(scratch.file("users/u1/77")).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0750u);
}

// A kill leaves its work folder; the next unpack of the same folder finds it
// and any folder an interrupted replace left, and removes them.
TEST(ArchiveLimits, AnUnpackKilledMidwayLeavesNothingBehindTheNextUnpack) {
    ScratchFolder scratch;
    // A gigabyte gives time to kill the child in the middle. The ratio is raised for it; the
    // default total is just met.
    write_raw_pack(scratch.file("big.vxp"), {zeros_entry("s1.wav", 1024)});
    scratch.write("Morivanta.ini", "[Unpack]\nMostRatio=2000\n");
    scratch.write("users/u1/L1/main.html", "old");
    QProcess child;
    child.start(UNPACK_CHILD_PROGRAM, {scratch.file("Morivanta.ini"), scratch.file("big.vxp"),
                                       scratch.file("users/u1/L1")});
    ASSERT_TRUE(child.waitForStarted());
    const auto work_folders = [&] {
        QStringList names = entries_in(scratch.file("users/u1"));
        names.removeAll(QStringLiteral("L1"));
        return names;
    };
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            // Listed once, so that the emptiness test and `work[0]` speak of the same listing
            // while the child works. Bytes must have arrived, or the kill might come too early.
            const QStringList work = work_folders();
            return !work.isEmpty() && bytes_under(scratch.file("users/u1/" + work[0])) > 0;
        },
        20000));
    // On Unix this is SIGKILL, which a process cannot catch, so the child gets no chance to tidy
    // up.
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    ASSERT_EQ(work_folders().size(), 1);
    EXPECT_TRUE(work_folders()[0].startsWith(".L1.unpacking-"));
    // Two leftovers made by hand: one of an interrupted replace of L1, which must go, and one that
    // belongs to L2, which must stay.
    scratch.write("users/u1/.L1.replaced-4242/old/main.html", "older");
    scratch.write("users/u1/.L2.unpacking-4242/main.html", "another lesson's");

    write_small_pack(scratch.file("small.vxp"), "new");
    EXPECT_EQ(unpack_replacing_folder(scratch.file("small.vxp"), scratch.file("users/u1/L1")), 1);
    EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList({".L2.unpacking-4242", "L1"}));
    EXPECT_EQ(scratch.read("users/u1/L1/main.html"), "new");
}

} // namespace

// The work folder fills a small file system; the lesson as it was stays.
TEST(ArchiveLimits, AnUnpackOntoAFullDiskSaysItCouldNotWriteAndKeepsTheOldFolder) {
    ScratchFolder scratch;
    write_raw_pack(scratch.file("big.vxp"), {zeros_entry("s1.wav", 1024)});
    scratch.write("Morivanta.ini", "[Unpack]\nMostRatio=2000\n");
    QDir().mkpath(scratch.file("users"));
    // The shell gets user and mount namespaces of its own, so mounting needs no root rights and
    // the mount ends with it. Pack and settings lie outside the 256 KiB file system. Giving `arg`
    // all values in one call keeps a "%2" inside a path from being filled in. The child's exit
    // code is saved before `cat` and `ls` overwrite it.
    const QString mount = QString("mount -t tmpfs -o size=256k tmpfs '%1' || exit 77; "
                                  "mkdir -p '%1/u1/L1' && echo old > '%1/u1/L1/main.html' && "
                                  "'%2' '%3' '%4' '%1/u1/L1'; code=$?; cat '%1/u1/L1/main.html'; "
                                  "ls -A '%1/u1'; exit $code")
                              .arg(scratch.file("users"), UNPACK_CHILD_PROGRAM,
                                   scratch.file("Morivanta.ini"), scratch.file("big.vxp"));
    QProcess child;
    child.start("unshare", {"--map-root-user", "--mount", "sh", "-c", mount});
    ASSERT_TRUE(child.waitForFinished(20000));
    // 77 comes from a failed mount. Exit code 1 counts as a skip only when the error text names
    // unshare, as the unpacking program may end with 1 as well.
    if (child.exitCode() == 77 ||
        (child.exitCode() == 1 && child.readAllStandardError().contains("unshare")))
        GTEST_SKIP() << "no small file system can be mounted here";
    // The child is expected to give 1 minus its result: 1 - (-3) is 4, and by the same sum a
    // finished unpack gives 0.
    EXPECT_EQ(child.exitCode(), 1 - unpack_not_written);
    // First the old page from `cat`, then L1 alone from `ls -A`, so no work folder stays on the
    // full disk.
    EXPECT_EQ(child.readAllStandardOutput(), "old\nL1\n");
}

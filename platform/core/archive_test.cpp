/*
 * Checks the three unpacking functions on good, hostile, damaged and foreign packs. The tests lay
 * out files in a scratch folder, build the packs they need with libzip through `write_pack`, run
 * an unpack, and then compare both its result and what lies on disk, since a refusal must leave no
 * trace. Entries are stored uncompressed, so `damage` can find and change a content byte in a
 * finished pack. `tree_of` turns a folder into sorted lines, so that two unpacks can be compared
 * whole.
 */
#include "platform/core/archive.h"

#include "platform/testing/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

using testing_support::entries_in;
using testing_support::ScratchFolder;

// `name` is only pointed to, so its text has to outlive the call of `write_pack`. With the last
// two fields left out an entry is a plain file, or a folder if its name ends in a separator; with
// both set, `link` wins.
struct PackEntry {
    const char* name;
    QByteArray content;
    bool link = false;       // stored as a symbolic link to `content`
    bool executable = false; // stored with the owner's, group's and others' execute bits
};

// Writes a zip archive with the entries in order, stored uncompressed so that
// a test can find an entry's bytes in the file.
void write_pack(const QString& path, const std::vector<PackEntry>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const PackEntry& entry : entries) {
        const QByteArray bytes = entry.content;
        // libzip reads the sources only in `zip_close`, after the loop. Writing the bytes into a
        // buffer source gives it a copy of its own, so `bytes` may go away at the end of each
        // turn.
        zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        zip_source_begin_write(source);
        zip_source_write(source, bytes.constData(), zip_uint64_t(bytes.size()));
        zip_source_commit_write(source);
        const zip_int64_t index = zip_file_add(archive, entry.name, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << entry.name;
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The Unix mode goes in the upper 16 bits, file type included; S_IFLNK is what makes an
        // entry a link, its content being the path it points to.
        if (entry.link || entry.executable)
            zip_file_set_external_attributes(
                archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                zip_uint32_t(entry.link ? S_IFLNK | 0777 : S_IFREG | 0755) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// Changes one byte of the stored content `content`, so that its checksum no
// longer matches.
void damage(const QString& pack, const QByteArray& content) {
    QFile file(pack);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first match is taken, so `content` should be bytes that occur nowhere earlier in the
    // pack, in a name, say.
    const qsizetype at = bytes.indexOf(content);
    ASSERT_GE(at, 0);
    // Flipping one bit always changes the byte, 'R' to 'r' for "RIFF", and keeps the length, so
    // the offsets in the archive still hold.
    bytes[at] = char(bytes[at] ^ 0x20);
    // Reading left the position at the end; without the seek the bytes would be appended.
    file.seek(0);
    file.write(bytes);
}

TEST(Archive, UnpacksEveryEntryWithItsFoldersCreatingWhatIsMissing) {
    ScratchFolder scratch;
    write_pack(scratch.file("pack.vxp"),
               {{.name = "main.html", .content = "<p>", .executable = true},
                {"jresourcefile/", ""},
                {"jresourcefile/s1.wav", "RIFF"},
                {"pictures\\one.png", "PNG"},
                {"./notes/../list.txt", "list"}});

    EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("users/u1/77/")), 1);
    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "<p>");
    EXPECT_EQ(scratch.read("users/u1/77/jresourcefile/s1.wav"), "RIFF");
    EXPECT_EQ(scratch.read("users/u1/77/pictures/one.png"), "PNG");
    EXPECT_EQ(scratch.read("users/u1/77/list.txt"), "list");
    // A pack's execute bits are not kept: what it holds is data to open.
    EXPECT_FALSE(QFileInfo(scratch.file("users/u1/77/main.html")).isExecutable());
}

// Every folder below `folder` as "name/", every file as "name=content".
QStringList tree_of(const QString& folder) {
    QStringList tree;
    // Hidden names are listed too, so that nothing stray in a folder escapes the comparison.
    QDirIterator found(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo entry(found.next());
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        // Folders get a line of their own, or an empty one such as "pictures\" would make no
        // difference to the tree.
        if (entry.isDir()) {
            tree << name + u'/';
            continue;
        }
        QFile file(entry.filePath());
        tree << name + u'=' +
                    QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    // QDirIterator promises no order, and two equal folders might list differently.
    tree.sort();
    return tree;
}

// Older tools write "\\" between folders and after a folder's name: such a
// pack unpacks as its twin written with "/".
TEST(Archive, APackWrittenWithBackslashesUnpacksAsItsTwinWithSlashes) {
    // The second and third packs hold a folder that no file lies in; it must be made from its
    // entry alone.
    const std::vector<std::vector<PackEntry>> packs = {
        {{"main.html", "<p>"}, {"jresourcefile\\", ""}, {"jresourcefile\\s1.wav", "RIFF"}},
        {{"main.html", "<p>"}, {"pictures\\", ""}},
        {{"main.html", "<p>"}, {"pictures\\one.png", "PNG"}, {"pictures\\deeper\\", ""}},
    };
    for (const std::vector<PackEntry>& pack : packs) {
        std::vector<PackEntry> twin = pack;
        // `PackEntry` only points to its name, so the rewritten names live here until both packs
        // are written. Their pointers are taken in a second loop, after the vector has stopped
        // growing.
        std::vector<QByteArray> twin_names;
        for (const PackEntry& entry : pack)
            twin_names.push_back(QByteArray(entry.name).replace('\\', '/'));
        for (std::size_t at = 0; at < twin.size(); ++at)
            twin[at].name = twin_names[at].constData();
        SCOPED_TRACE(twin.back().name);
        ScratchFolder scratch;
        write_pack(scratch.file("pack.vxp"), pack);
        write_pack(scratch.file("twin.vxp"), twin);

        EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("pack")), 1);
        EXPECT_EQ(decomAllFile(scratch.file("twin.vxp"), scratch.file("twin")), 1);
        EXPECT_EQ(tree_of(scratch.file("pack")), tree_of(scratch.file("twin")));
    }
}

TEST(Archive, AHostileEntryRefusesTheWholePackAndNothingIsWritten) {
    const struct {
        const char* what;
        PackEntry hostile;
    } cases[] = {
        {"absolute name", {"/tmp/escaped.txt", "x"}},
        {"climbing name", {"../escaped.txt", "x"}},
        {"climbing after a folder", {"lesson/../../escaped.txt", "x"}},
        {"climbing with backslashes", {"..\\escaped.txt", "x"}},
        {"drive name", {"C:/escaped.txt", "x"}},
        {"symbolic link", {"media", "/etc", true}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchFolder scratch;
        // The hostile entry stands between two good ones, so an unpack that judged entries one by
        // one would already have written main.html.
        write_pack(scratch.file("pack.vxp"), {{"main.html", "<p>"}, row.hostile, {"z.txt", "z"}});

        EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("target")), unpack_outside);
        // "../escaped.txt" from `target` would land in this very folder, so the listing shows both
        // that nothing escaped and that `target` was not made.
        EXPECT_EQ(entries_in(scratch.path()), QStringList{"pack.vxp"});
    }
}

TEST(Archive, ALinkAlreadyInTheTargetIsNeverWrittenThrough) {
    ScratchFolder scratch;
    scratch.write("outside/kept.txt", "keep me");
    ASSERT_TRUE(QDir().mkpath(scratch.file("target")));
    // The entry's own name is harmless; it is the link in the target that would lead the write to
    // outside/kept.txt.
    ASSERT_TRUE(QFile::link(scratch.file("outside"), scratch.file("target/media")));
    write_pack(scratch.file("pack.vxp"), {{"media/kept.txt", "overwritten"}});

    EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("target")), unpack_outside);
    EXPECT_EQ(scratch.read("outside/kept.txt"), "keep me");
}

TEST(Archive, AMissingOrForeignFileIsNoArchive) {
    ScratchFolder scratch;
    scratch.write("pack.vxp", "not a zip archive");
    EXPECT_EQ(decomAllFile(scratch.file("missing.vxp"), scratch.file("target")), 0);
    EXPECT_EQ(decomAllFile(scratch.file("pack.vxp"), scratch.file("target")), 0);
    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("target")), 0);
    EXPECT_EQ(extract_archive_entry(scratch.file("pack.vxp"), "a", scratch.file("a")), 0);
    EXPECT_FALSE(QFileInfo::exists(scratch.file("target")));
}

TEST(Archive, ExtractsOneEntryByItsName) {
    ScratchFolder scratch;
    write_pack(scratch.file("pack.vxp"),
               {{"main.html", "<p>"}, {"list/77.vxmi", "list"}, {"link", "/etc/passwd", true}});

    EXPECT_EQ(extract_archive_entry(scratch.file("pack.vxp"), "list/77.vxmi",
                                    scratch.file("out/77.vxmi")),
              1);
    EXPECT_EQ(scratch.read("out/77.vxmi"), "list");
    EXPECT_EQ(extract_archive_entry(scratch.file("pack.vxp"), "absent", scratch.file("absent")),
              -1);
    // The entry is there, but a link is refused with the same -1 as a missing name, and no file is
    // made.
    EXPECT_EQ(extract_archive_entry(scratch.file("pack.vxp"), "link", scratch.file("link")), -1);
    EXPECT_FALSE(QFileInfo::exists(scratch.file("absent")));
    EXPECT_FALSE(QFileInfo::exists(scratch.file("link")));
}

TEST(Archive, AReplacingUnpackPutsTheNewFolderInPlaceOfTheOld) {
    ScratchFolder scratch;
    scratch.write("users/u1/77/old.html", "old");
    scratch.write("outside/kept.txt", "keep me");
    // The old folder goes with a link in it: removing it must take away the link and not what lies
    // behind it.
    ASSERT_TRUE(QFile::link(scratch.file("outside"), scratch.file("users/u1/77/media")));
    write_pack(scratch.file("pack.vxp"), {{"main.html", "new"}});

    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77/")), 1);
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});
    EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
    EXPECT_EQ(scratch.read("outside/kept.txt"), "keep me");

    // Here there is no old folder to replace, and its parent is missing as well.
    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u2/78")), 1);
    EXPECT_EQ(scratch.read("users/u2/78/main.html"), "new");
}

TEST(Archive, AFailedReplacingUnpackLeavesTheOldFolderAsItWas) {
    ScratchFolder scratch;
    scratch.write("users/u1/77/main.html", "old");
    write_pack(scratch.file("hostile.vxp"), {{"main.html", "new"}, {"../escaped.txt", "x"}});
    // main.html is whole and comes first, so the damage lies in an entry after a good one.
    write_pack(scratch.file("damaged.vxp"), {{"main.html", "new"}, {"s1.wav", "RIFF-sound-bytes"}});
    damage(scratch.file("damaged.vxp"), "RIFF-sound-bytes");
    // A download cut short: no list of entries at the end.
    scratch.write("cut.vxp", scratch.read("damaged.vxp").left(40));

    EXPECT_EQ(unpack_replacing_folder(scratch.file("hostile.vxp"), scratch.file("users/u1/77")),
              unpack_outside);
    EXPECT_EQ(unpack_replacing_folder(scratch.file("damaged.vxp"), scratch.file("users/u1/77")),
              unpack_damaged);
    EXPECT_EQ(unpack_replacing_folder(scratch.file("cut.vxp"), scratch.file("users/u1/77")),
              unpack_damaged);
    // The hostile "../escaped.txt" would land in this folder, as would a work folder left behind;
    // 77 alone means neither.
    EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});
    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old");
    EXPECT_FALSE(QFileInfo::exists(scratch.file("users/escaped.txt")));
}

} // namespace

TEST(Archive, AReplacingUnpackKeepsTheNamesItIsToldToKeep) {
    ScratchFolder scratch;
    scratch.write("users/u1/77/main.html", "old");
    scratch.write("users/u1/77/mine/a.wav", "a");
    scratch.write("users/u1/77/mine/deeper/b.wav", "b");
    scratch.write("users/u1/77/mine.ini", "list");
    scratch.write("outside/secret.txt", "not carried");
    // A link inside a kept folder: the rest of `mine` is carried over, the link is not.
    ASSERT_TRUE(
        QFile::link(scratch.file("outside/secret.txt"), scratch.file("users/u1/77/mine/c")));
    write_pack(scratch.file("pack.vxp"), {{"main.html", "new"}, {"mine.ini", "the pack's"}});

    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77"), {},
                                      {"mine", "mine.ini", "absent"}),
              1);
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")),
              (QStringList{"main.html", "mine", "mine.ini"}));
    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "new");
    // Both the pack and the old folder have this name; the old folder's content stays.
    EXPECT_EQ(scratch.read("users/u1/77/mine.ini"), "list");
    EXPECT_EQ(scratch.read("users/u1/77/mine/a.wav"), "a");
    EXPECT_EQ(scratch.read("users/u1/77/mine/deeper/b.wav"), "b");
    EXPECT_FALSE(QFileInfo(scratch.file("users/u1/77/mine/c")).isSymLink());
    EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList{"77"});
}

// What the learner made may lie under a kept name in another letter case (a
// list naming it so); a pack never brings anything under those names.
TEST(Archive, TheKeptNamesAreTheOldFoldersInAnyCaseAndNeverThePacks) {
    ScratchFolder scratch;
    // Each of these but main.html falls under a kept name: by letter case, as a folder entry, or,
    // for "x/../mine/c.wav", only once ".." is worked out.
    write_pack(scratch.file("pack.vxp"), {{"main.html", "new"},
                                          {"Mine/a.wav", "the pack's"},
                                          {"MINE/", ""},
                                          {"x/../mine/c.wav", "the pack's"},
                                          {"mine.INI", "the pack's"}});

    // There is no old folder yet, so nothing is carried over, and the pack's entries of those
    // names are still left out.
    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77"), {},
                                      {"mine", "mine.ini"}),
              1);
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});

    // Two folders that differ only in case, which needs a file system that tells them apart. One
    // kept name, "mine", covers both, and they are not merged.
    scratch.write("users/u1/77/Mine/a.wav", "a");
    scratch.write("users/u1/77/mine/b.wav", "b");
    scratch.write("users/u1/77/mine.ini", "list");
    EXPECT_EQ(unpack_replacing_folder(scratch.file("pack.vxp"), scratch.file("users/u1/77"), {},
                                      {"mine", "mine.ini"}),
              1);
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")),
              (QStringList{"Mine", "main.html", "mine", "mine.ini"}));
    EXPECT_EQ(scratch.read("users/u1/77/Mine/a.wav"), "a");
    EXPECT_EQ(scratch.read("users/u1/77/mine/b.wav"), "b");
    EXPECT_EQ(scratch.read("users/u1/77/mine.ini"), "list");
}

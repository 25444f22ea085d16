/*
 * Checks reading and writing of whole files against real files in a fresh folder, with sizes
 * around the read piece, encodings with byte order marks, missing files and a write that fails
 * part-way. The pointer shape and the process's file size limit outlive a single call, so the
 * tests that touch them put them back.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/text_files.h"
#include "platform/core/files.h"
#include "platform/core/text_encoding.h"
#include "platform/widgets/pointer.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>

namespace {

using TextFiles = AppFolderTest;

TEST_F(TextFiles, ReadsWholeFilesAcrossPieceBoundaries) {
    // Chinese characters are three bytes, so pieces end inside characters.
    for (qint64 size : {qint64(0), qint64(1), file_read_piece, file_read_piece + 1,
                        2 * file_read_piece, 2 * file_read_piece + 1}) {
        QByteArray bytes;
        // The running number makes the content differ along the file, so a lost, repeated or
        // swapped piece would show.
        while (bytes.size() < size)
            bytes += QString("学中文%1;").arg(bytes.size()).toUtf8();
        // The cut may split the last character; the expected text is decoded from the same cut
        // bytes, so both sides treat the broken end alike.
        bytes.truncate(size);
        folder.write("t.txt", bytes);
        EXPECT_EQ(filereadtxt(folder.file("t.txt")).toUtf8(), QString::fromUtf8(bytes).toUtf8())
            << size;
        EXPECT_EQ(filereadtxt2utf8(folder.file("t.txt")), QString::fromUtf8(bytes)) << size;
    }
}

TEST_F(TextFiles, ReadersDropByteOrderMarksAndMissingFilesReadEmpty) {
    folder.write("u16.txt", encode_text("模板 #savedata#", TextEncoding::Utf16LE));
    folder.write("u8.txt", encode_text("课程", TextEncoding::Utf8Bom));
    EXPECT_EQ(filereadtxt(folder.file("u16.txt")), "模板 #savedata#");
    EXPECT_EQ(filereadtxt(folder.file("u8.txt")), "课程");
    EXPECT_EQ(filereadtxt2utf8(folder.file("u8.txt")), "课程");
    // Puts the pointer back first, so the hourglass found below can only come from reading the
    // missing file.
    platform::restore_pointer_shape();
    EXPECT_EQ(filereadtxt(folder.file("missing.txt")), "");
    EXPECT_EQ(current_pointer_shape(), PointerShape::HourGlass);
    platform::restore_pointer_shape();
}

TEST_F(TextFiles, WriteReplacesTheWholeFile) {
    // Far longer than the new text, so a remainder of the old content would show when the file is
    // read back.
    folder.write("page.html", QByteArray(5000, 'x'));
    EXPECT_EQ(filewritetxt(folder.file("page.html"), "<p>句子</p>"), 1);
    EXPECT_EQ(filereadtxt(folder.file("page.html")), "<p>句子</p>");
    // A missing parent folder makes the write fail; the writer does not create it.
    EXPECT_EQ(filewritetxt(folder.file("missing/page.html"), "x"), 0);
    EXPECT_FALSE(directory_exists(folder.file("missing")));
}

TEST_F(TextFiles, AFailedWriteLeavesTheOldFileAndNoLeftovers) {
    folder.write("page.html", "old");
    // A file size limit makes the write itself fail part-way.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // With the signal ignored, passing the limit makes the write return an error instead of ending
    // the process.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &limited);
    // 4000 one-byte characters exceed the 1000-byte limit. The result is checked after the limit
    // and the handler are restored, so they cannot disturb the checks.
    const int result = filewritetxt(folder.file("page.html"), QString(4000, u'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(folder.read("page.html"), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"page.html"});
}

TEST_F(TextFiles, XmlFileEmptiness) {
    // Elements, text and comments under the root count as content; a line break alone does not,
    // and a document that ends unclosed reads as empty.
    struct Case {
        const char* content;
        bool empty;
    } cases[] = {
        {"<syntax/>", true},
        {"<syntax>\n</syntax>", true},
        {"<syntax><item/></syntax>", false},
        {"<syntax>text</syntax>", false},
        {"<syntax><!-- note --></syntax>", false},
        {"<syntax><item>", true},
    };
    for (const Case& c : cases) {
        folder.write("syntax.xml", c.content);
        EXPECT_EQ(of_isxmlfileempty(folder.file("syntax.xml")), c.empty) << c.content;
    }
    EXPECT_TRUE(of_isxmlfileempty(folder.file("missing.xml")));
}

} // namespace

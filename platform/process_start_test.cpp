/*
 * Tests program starts by running the helper named by RECORD_INPUT_PROGRAM and looking for the
 * files it leaves in its working folder.
 */
#include "platform/process_start.h"
#include "platform/testing/event_wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so the comparison fails instead of the test
// stopping.
QByteArray file_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProcessStart, AProgramWhosePathHasBlanksGetsItsArgumentsAndThePrivateInput) {
    QTemporaryDir scratch;
    // The closing slash lets file names be appended directly.
    const QString folder = scratch.filePath(QStringLiteral("app folder/"));
    const QString program = folder + QStringLiteral("record input");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORD_INPUT_PROGRAM), program));

    // Blanks and tabs inside the arguments show whether each arrives whole: the helper's file is
    // expected to hold one line per argument.
    EXPECT_TRUE(start_program_with_input(program,
                                         {QStringLiteral("u7\t\t42"), QStringLiteral("a b")},
                                         folder, "enciphered\ntoken\n"));
    // The start does not wait for the program, so its file may appear later.
    EXPECT_TRUE(testing_support::wait_for([&] { return QFile::exists(folder + "arguments.txt"); }));
    EXPECT_EQ(file_text(folder + "arguments.txt"), "u7\t\t42\na b\n");
    EXPECT_EQ(file_text(folder + "input.txt"), "enciphered\ntoken\n");
}

TEST(ProcessStart, NothingStartsWhenTheProgramIsMissingOrTheInputTooLarge) {
    QTemporaryDir scratch;
    EXPECT_FALSE(start_program_with_input(scratch.filePath(QStringLiteral("missing")), {},
                                          scratch.path(), "input\n"));
    EXPECT_FALSE(start_program_with_input(QStringLiteral(RECORD_INPUT_PROGRAM), {}, scratch.path(),
                                          QByteArray(1 << 20, 'x')));
    // A program started by mistake would need a moment to write its file, so its absence means
    // something only after a pause.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("arguments.txt"))));
}

} // namespace

#include "platform/core/process_start.h"
#include "platform/testing/event_wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray file_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ProcessStart, AProgramWhosePathHasBlanksGetsItsArgumentsAndThePrivateInput) {
    QTemporaryDir scratch;
    const QString folder = scratch.filePath(QStringLiteral("app folder/"));
    const QString program = folder + QStringLiteral("record input");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORD_INPUT_PROGRAM), program));

    EXPECT_TRUE(start_program_with_input(program,
                                         {QStringLiteral("u7\t\t42"), QStringLiteral("a b")},
                                         folder, "enciphered\ntoken\n"));
    EXPECT_TRUE(testing_support::wait_for([&] { return QFile::exists(folder + "arguments.txt"); }));
    EXPECT_EQ(file_text(folder + "arguments.txt"), "u7\t\t42\na b\n");
    EXPECT_EQ(file_text(folder + "input.txt"), "enciphered\ntoken\n");
}

// Whether a process of this user has `folder` as its current folder now.
bool process_works_in(const QString& folder) {
    const QString target = QFileInfo(folder).canonicalFilePath();
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& process : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo(processes.filePath(process + QStringLiteral("/cwd"))).symLinkTarget() ==
            target)
            return true;
    }
    return false;
}

// A started program runs in the folder it was given until it has written its
// file, so a program that started shows, at any moment after the start
// returned, either as a process there or by its file.
TEST(ProcessStart, NothingStartsWhenTheProgramIsMissingOrTheInputTooLarge) {
    QTemporaryDir scratch;
    EXPECT_FALSE(start_program_with_input(scratch.filePath(QStringLiteral("missing")), {},
                                          scratch.path(), "input\n"));
    EXPECT_FALSE(start_program_with_input(QStringLiteral(RECORD_INPUT_PROGRAM), {}, scratch.path(),
                                          QByteArray(1 << 20, 'x')));
    EXPECT_FALSE(process_works_in(scratch.path()));
    EXPECT_FALSE(QFile::exists(scratch.filePath(QStringLiteral("arguments.txt"))));
}

} // namespace

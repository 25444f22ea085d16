#include "platform/core/profile.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Every interface text the code asks for by literal section and key must be in
// both delivered language files, so a missing caption fails here first. Texts
// read from a section a window is given are checked beside those windows
// (client/sentence_exercises/sentence_exercise_texts_test.cpp).
TEST(LanguageFiles, HoldEveryTextTheCodeReads) {
    const QRegularExpression call(
        QString::fromLatin1(R"re(getlanguagevalue\(\s*"([^"]+)"\s*,\s*"([^"]+)"\s*\))re"));
    QStringList missing;
    int calls = 0;
    for (const char* area : {"client", "download", "updater", "installer"}) {
        QDirIterator files(QStringLiteral(MORIVANTA_SOURCE_DIR "/") + area, {"*.cpp", "*.h"},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith("_test.cpp"))
                continue;
            QFile source(path);
            source.open(QIODevice::ReadOnly);
            auto matches = call.globalMatch(QString::fromUtf8(source.readAll()));
            while (matches.hasNext()) {
                const auto match = matches.next();
                ++calls;
                for (const char* language : {"cn.ini", "en.ini"}) {
                    const QString file =
                        QStringLiteral(MORIVANTA_RESOURCES_DIR "/language/") + language;
                    if (read_profile_string(file, match.captured(1), match.captured(2), "\n") ==
                        "\n")
                        missing << QStringLiteral("%1: [%2] %3 (%4)")
                                       .arg(language, match.captured(1), match.captured(2), path);
                }
            }
        }
    }
    EXPECT_GT(calls, 0);
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
}

// A learner has the windows and the menu entries, not the repository's
// scripts: no text may send them to one.
TEST(LanguageFiles, SendNoLearnerToTheProjectsScripts) {
    const QRegularExpression script(QStringLiteral(R"re(scripts/|\.sh\b)re"));
    for (const char* language : {"cn.ini", "en.ini"}) {
        QFile file(QStringLiteral(MORIVANTA_RESOURCES_DIR "/language/") + language);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            EXPECT_FALSE(line.contains(script)) << language << ": " << line.toStdString();
    }
}

} // namespace

#pragma once

#include "platform/testing/own_x_display.h"
#include "platform/testing/test_support.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

// A field that a probe program pastes into (`paste_probe.h`), and whether
// it takes the text of a copy: read-only fields keep theirs.
struct FieldOnPaste {
    const char* name;
    bool takes_the_copy;
};

// What the probe prints when no paste ends the program: a copy's plain text
// pasted where a field takes it, and nothing pasted anywhere else.
inline QStringList expected_paste_report(const std::vector<FieldOnPaste>& fields) {
    QStringList lines;
    for (const char* stage : {"empty", "copied", "gone"})
        for (const FieldOnPaste& field : fields) {
            const bool pasted = field.takes_the_copy && QLatin1String(stage) == "copied";
            lines << QString::fromLatin1(field.name) + ' ' + QLatin1String(stage) +
                         QString(pasted ? " pasted" : " kept").repeated(4);
        }
    lines << QStringLiteral("done");
    return lines;
}

// Runs the probe program `probe` on a fresh X display, where nothing has
// been copied, and expects it to say that report and end by itself.
inline void expect_pastes_run_on(const QString& probe, const std::vector<FieldOnPaste>& fields) {
    if (!OwnXDisplay::available())
        GTEST_SKIP() << "no Xvfb";
    const OwnXDisplay x;
    ASSERT_FALSE(x.display().isEmpty());
    QProcess process;
    process.setProcessEnvironment(x.environment());
    process.start(probe, {});
    ASSERT_TRUE(process.waitForFinished(90000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
              expected_paste_report(fields))
        << errors.toStdString();
}

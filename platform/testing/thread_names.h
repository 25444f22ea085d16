#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace testing_support {

// The names of this process's threads, each after a space, as a probe
// reports the threads its program leaves.
inline QString thread_names() {
    QString names;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly))
            names += u' ' + QString::fromUtf8(name.readAll().trimmed());
    }
    return names;
}

} // namespace testing_support

/*
 * Lets a program run only from its own folder. leave_foreign_folder() checks the folder it was
 * started in and moves to "/" when that is another one; the name it returns is meant for
 * say_not_application_folder().
 */
#include "platform/widgets/application_folder.h"

#include "platform/core/files.h"
#include "platform/widgets/message_box.h"

#include <QDir>

namespace platform {

bool is_application_folder(const QString& folder, const QString& program_folder) {
    // The file name is added without a separator, so `folder` must end in a slash: "/opt/app/"
    // gives "/opt/app/Morivanta.ini".
    return same_directory(folder, program_folder) &&
           file_exists(folder + QStringLiteral("Morivanta.ini"));
}

std::optional<QString> leave_foreign_folder(const QString& program_folder) {
    // Read before setCurrent(), after which the starting folder could no longer be asked for.
    const QString started_in = current_directory();
    if (is_application_folder(started_in, program_folder))
        return std::nullopt;
    QDir::setCurrent(QStringLiteral("/"));
    return started_in;
}

// Said in both interface languages, since no language file can be read.
void say_not_application_folder(const QString& program, const QString& folder,
                                const QString& program_folder) {
    // One arg() call fills all the places at once, so a "%1" inside a folder name stays as it is.
    message_box(program,
                QStringLiteral("%1 cannot start in %2: it starts only in the folder it "
                               "is installed in, %3, with its settings file Morivanta.ini.\n\n"
                               "%1 无法在 %2 中启动：它只能在安装它的文件夹 %3 "
                               "中启动，那里须有它的设置文件 Morivanta.ini。")
                    .arg(program, QDir::toNativeSeparators(folder),
                         QDir::toNativeSeparators(program_folder)),
                MessageIcon::StopSign);
}

} // namespace platform

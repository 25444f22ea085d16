/*
 * Makes a small shell script the default handler of a link scheme and reads back the links it was
 * given. The constructor first shapes the environment, then writes the script and its desktop
 * entry, and last has xdg-mime make that entry the default. Script and links lie in the temporary
 * folder, so they go with the object.
 */
#include "platform/testing/fake_link_handler.h"

#include "platform/core/files.h"
#include "platform/core/learner_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace testing_support {

FakeLinkHandler::FakeLinkHandler(int exit_code, const QString& scheme) {
    // From these xdg-open would recognise a desktop and use that desktop's own opener.
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        qunsetenv(desktop);
    // The generic mode asks only whether there is a display, never reaches it.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("DISPLAY", ":99");
    qputenv("BROWSER", "false");
    // The learner's desktop, as the programs started from now on find it.
    platform::keep_learner_environment();
    const QString handler = folder_.filePath("handler");
    // Each run appends its first argument as one line, so links keep their order; printf takes the
    // link as data, so a "%" in it stays as it is.
    write_file_atomically(handler,
                          QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                              .arg(folder_.filePath("links"))
                              .arg(exit_code)
                              .toUtf8());
    QFile::setPermissions(handler, QFile::ReadOwner | QFile::ExeOwner);
    // XDG_DATA_HOME must be set before this, as it decides where the entry is written.
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications/";
    QDir().mkpath(applications);
    // One entry per scheme, such as "fake-qodl.desktop": a second handler for the same scheme
    // replaces the first.
    const QString entry = "fake-" + scheme + ".desktop";
    write_file_atomically(applications + entry,
                          ("[Desktop Entry]\nType=Application\nName=Fake\nExec=" + handler +
                           " %u\nMimeType=x-scheme-handler/" + scheme + ";\n")
                              .toUtf8());
    QProcess mime;
    mime.start("xdg-mime", {"default", entry, "x-scheme-handler/" + scheme});
    EXPECT_TRUE(mime.waitForFinished(20000) && mime.exitCode() == 0)
        << mime.readAllStandardError().toStdString();
}

QStringList FakeLinkHandler::links() const {
    return QString::fromUtf8(read_whole_file(folder_.filePath("links")))
        .split(u'\n', Qt::SkipEmptyParts);
}

} // namespace testing_support

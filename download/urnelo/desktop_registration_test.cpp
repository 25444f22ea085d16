#include "platform/core/files.h"
#include "platform/core/install_folder.h"
#include "platform/core/registry.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The run command's registration, made in the scratch home the test main
// gives every test process.
TEST(DesktopRegistration, RecordsTheFolderAndMakesTheHandlerTheDesktopsChoiceForQodlLinks) {
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + "/applications/";
    ASSERT_TRUE(applications.startsWith(QDir::tempPath())) << "not the test's own folder";
    QProcess script;
    script.start("bash",
                 {MORIVANTA_SOURCE_DIR "/scripts/register-desktop.sh", MORIVANTA_BUILD_DIR});
    ASSERT_TRUE(script.waitForFinished(20000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_EQ(install_folder(), MORIVANTA_BUILD_DIR "/app/");

    const QByteArray handler = read_whole_file(applications + "morivanta-qodl.desktop");
    EXPECT_TRUE(handler.contains("Exec=" MORIVANTA_BUILD_DIR "/app/Urnelo %u\n"));
    EXPECT_TRUE(handler.contains("MimeType=x-scheme-handler/qodl;\n"));
    for (const char* entry : {"morivanta.desktop", "morivanta-installer.desktop"})
        EXPECT_TRUE(QFile::exists(applications + entry)) << entry;

    // Every opener now starts the handler for a link, which queues it in the
    // folder the registry names: the desktop's own, and xdg-open where no
    // desktop environment runs, which takes the Exec line's first word as it
    // stands.
    QProcessEnvironment generic = QProcessEnvironment::systemEnvironment();
    for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
        generic.remove(desktop);
    if (!generic.contains("DISPLAY") && !generic.contains("WAYLAND_DISPLAY"))
        generic.insert("DISPLAY", ":99"); // never reached: it only says there is one
    const struct {
        const char* program;
        QStringList arguments;
        QProcessEnvironment environment;
    } openers[] = {
        {"gio", {"open"}, QProcessEnvironment::systemEnvironment()},
        {"xdg-open", {}, generic},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.program);
        testing_support::ScratchFolder app;
        app.write("Morivanta.ini", "[UrlList]\nmAddress=127.0.0.1:8080\n");
        QDir().mkpath(app.file("users/A/download"));
        registry_write_string(product_registry_key, "Path", app.path());
        QProcess open;
        open.setProcessEnvironment(opener.environment);
        open.start(opener.program,
                   opener.arguments +
                       QStringList{"qodl:http://127.0.0.1:8080/d.aspx%7BA%7D%7B7%7D%7Bp1:i1:%7D"});
        ASSERT_TRUE(open.waitForFinished(20000));
        EXPECT_EQ(open.exitCode(), 0) << open.readAllStandardError().toStdString();
        EXPECT_TRUE(testing_support::wait_for(
            [&] {
                return app.read("users/A/download/Downloading.txt") ==
                       "http://127.0.0.1:8080/d.aspx{A}{7}{p1:i1:}\r\n";
            },
            20000));
    }
}

} // namespace

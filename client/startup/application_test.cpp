/*
 * Starts the client in a temporary folder and checks what the start-up leaves behind: the globals,
 * the login window, the settings file and the entries of the folder. Each test writes the settings
 * it needs before calling start(), since they are read there. The registry and the time zone are
 * replaced through environment variables, so results do not depend on the machine. Two tests cover
 * folders where the client declines to start.
 */
#include "client/app/declared_functions.h"
#include "client/app/settings.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/login/w_login.h"
#include "client/startup/application.h"
#include "platform/testing/event_wait.h"
#include "platform/web/service_site.h"
#include "platform/widgets/window.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTemporaryDir>

namespace {

class StartUp : public AppFolderTest {
  protected:
    // The login window and the application's icon outlive the test body. Without this the next
    // test would find the old login open and an icon already set.
    ~StartUp() override {
        if (w_login* login = global_window<w_login>())
            delete login;
        QGuiApplication::setWindowIcon(QIcon());
    }
    // For a program folder other than the current one; the overload below uses the test folder for
    // both.
    bool start(const QString& program_folder) {
        // The application object goes when this returns, while the globals and the login window
        // stay for the test to look at.
        morivanta_application app(program_folder);
        app.create();
        return app.open("--ignored");
    }
    bool start() {
        morivanta_application app(folder.path());
        app.create();
        return app.open("--ignored");
    }

    // Registry reads go to this file in the test folder. It need not exist, and the tests that do
    // not write it see the default values.
    const testing_support::ScopedEnvironment registry{"MORIVANTA_REGISTRY",
                                                      folder.file("registry.ini").toUtf8()};
    const testing_support::ScopedEnvironment tz{"TZ", "CST-8"};
};

TEST_F(StartUp, ReadsSettingsRegistryAndTimeZoneThenOpensTheLogin) {
    // Some keys are written in another letter case than the start-up asks for, such as
    // mouse_default for Mouse_default and DicFile for dicfile. They are found all the same.
    folder.write("Morivanta.ini",
                 "[SYSTEM]\nLANGUAGE=en.ini\n[OPTION]\nCh_length=4\nmouse_default=trans\n"
                 "[UrlList]\nmAddress=service.example\nmAddress2=talk.example\n"
                 "[Resource]\nDicFile=dict.txt\n[WLOGIN]\nW_X=320\nW_Y=400\n");
    folder.write("language/en.ini", "[WLOGIN]\nLogin_Title=Morivanta login\n");
    folder.write("registry.ini", "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta]\n"
                                 "Version=3.2\nLanguage=en\n");
    start();
    EXPECT_EQ(g_ch_length, 4);
    EXPECT_EQ(mouse_option, "trans");
    EXPECT_EQ(dic_file, "dict.txt");
    EXPECT_EQ(g_webhttpaddr, "http://service.example/");
    // The main address is allowed as the service's site on port 80, the one for http; the second
    // address is not, though it is read too.
    EXPECT_TRUE(platform::service_site_allows("service.example", 80));
    EXPECT_FALSE(platform::service_site_allows("talk.example", 80));
    EXPECT_EQ(g_webonlinehttpaddr, "http://talk.example/");
    EXPECT_EQ(g_curlanguageinifille, "en.ini");
    EXPECT_EQ(g_currentversionid, "3.2");
    EXPECT_EQ(g_currentlanguagever, "en");
    // In TZ, "CST-8" is a zone eight hours ahead of UTC. The id counts minutes with the same sign:
    // -8 * 60 = -480.
    EXPECT_EQ(g_clienttimezoneid, "-480");
    EXPECT_EQ(g_currentdir, folder.path());

    w_login* login = global_window<w_login>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->windowTitle(), "Morivanta login");
    // Asking again while the login is open gives the same window, not a second one.
    EXPECT_EQ(window_open<w_login>(), login);
}

TEST_F(StartUp, EveryWindowShowsTheProgramIconInBothSizes) {
    folder.write("Morivanta.ini", "");
    // Checked at once, because without the icon file the sizes below would fail for a reason hard
    // to see.
    ASSERT_TRUE(QFile::copy(MORIVANTA_APP_DIR "/morivanta.ico", folder.file("morivanta.ico")));
    start();
    // Made after the start-up, this window shows that the icon belongs to the application and not
    // to the login alone.
    platform::Window later;
    later.show();
    for (const QWidget* window :
         {static_cast<QWidget*>(global_window<w_login>()), static_cast<QWidget*>(&later)}) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->windowIcon().isNull());
        EXPECT_EQ(window->windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    }
}

TEST_F(StartUp, TakesTheServiceAddressWithItsOwnScheme) {
    folder.write("Morivanta.ini", "[UrlList]\nmAddress=https://service.example\n");
    start();
    EXPECT_EQ(g_webhttpaddr, "https://service.example/");
}

TEST_F(StartUp, FallsBackWhenSettingsAreMissing) {
    folder.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=gone.ini\n[OPTION]\nCh_length=four\n");
    start();
    EXPECT_EQ(g_ch_length, 0);
    EXPECT_EQ(g_webhttpaddr, "http:///");
    EXPECT_EQ(g_curlanguageinifille, "cn.ini");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "cn.ini");
    EXPECT_EQ(g_currentversionid, "2.1");
    EXPECT_EQ(g_currentlanguagever, "cn");
    ASSERT_NE(global_window<w_login>(), nullptr);
    // The test writes no language file at all, so even after the fallback the login has no title
    // text. It opens nevertheless.
    EXPECT_EQ(global_window<w_login>()->windowTitle(), "");
}

TEST_F(StartUp, StartsWithAnEmptySettingsFile) {
    folder.write("Morivanta.ini", "");
    EXPECT_TRUE(start());
    ASSERT_NE(global_window<w_login>(), nullptr);
    EXPECT_TRUE(global_window<w_login>()->isVisible());
    // The fallback language was written into the settings file that began empty.
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "cn.ini");
}

// Started in a folder that is not its own (the repository's, say), the
// client would open a login without texts there and fill the folder with
// settings and users.
TEST_F(StartUp, AFolderWithoutTheSettingsFileIsSaidSoAndLeftEmpty) {
    // Must exist before start(), so that the message box is recorded instead of waiting for
    // someone to close it.
    testing_support::ScriptedMessageBoxes boxes;
    EXPECT_FALSE(start());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Morivanta");
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Morivanta cannot start in " + folder.path()));
    EXPECT_EQ(global_window<w_login>(), nullptr);
    // No settings or user folder was made on the way out.
    EXPECT_EQ(testing_support::entries_in(folder.path()), QStringList{});
    EXPECT_EQ(QDir::currentPath() + "/", folder.path());
}

// Another account may fill a folder it can write with settings that name its
// own service and with programs named as the client's companions; started
// there, the client would take them.
TEST_F(StartUp, AFolderOtherThanTheProgramsOwnIsSaidSoAndLeftAlone) {
    folder.write("Morivanta.ini", "[UrlList]\nmAddress=service.example\n");
    // Here the current folder does have a settings file, but the program lies elsewhere, which
    // shows that the file alone is not enough.
    QTemporaryDir own;
    testing_support::ScriptedMessageBoxes boxes;
    // QTemporaryDir gives its path without a final slash, and the program folder needs one.
    EXPECT_FALSE(start(own.path() + '/'));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Morivanta cannot start in " + folder.path() +
                                                 ": it starts only in the folder it is "
                                                 "installed in, " +
                                                 own.path() + "/"));
    EXPECT_EQ(global_window<w_login>(), nullptr);
    // The address in that folder's settings was not taken over.
    EXPECT_EQ(g_webhttpaddr, "");
    EXPECT_EQ(testing_support::entries_in(folder.path()), QStringList{"Morivanta.ini"});
}

TEST_F(StartUp, TheLoginSavesItsPositionWhenItCloses) {
    folder.write("Morivanta.ini", "");
    start();
    w_login* login = global_window<w_login>();
    login->move(70, 25);
    login->close();
    // close() takes effect only after events have run, so the test waits until the window is gone
    // and then reads the settings.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<w_login>() == nullptr; }));
    // The login stood at 70, 25, yet 320 and 100 are stored: the position is not saved as it
    // stands when it is this close to the corner.
    EXPECT_EQ(getsysinivalue("WLOGIN", "W_X"), "320");
    EXPECT_EQ(getsysinivalue("WLOGIN", "W_Y"), "100");
}

TEST_F(StartUp, RunsWithoutTheSpeechLibraryUntilItIsCalled) {
    folder.write("Morivanta.ini", "");
    start();
    // The start-up succeeds without the speech library; the error comes from the call itself.
    EXPECT_THROW(getlibcount(), platform::RuntimeError);
    QString name(10, u' ');
    EXPECT_THROW(getcurrentlib(name), platform::RuntimeError);
}

} // namespace

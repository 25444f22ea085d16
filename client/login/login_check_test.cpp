/*
 * Drives w_login::login() against a fake web service and checks its result, its messages, the
 * stored settings and the windows. The result is 1 when the service accepts, 2 when the user's
 * stored digests are accepted offline, and negative on refusal. A test first scripts the service's
 * reply or points the client at an absent host, then logs in through the window the fixture
 * opened. A login that opens the main window closes its own, so a test that goes on to log in
 * again deletes the main window and opens a new login window.
 */
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/user_services.h"
#include "client/login/login_request.h"
#include "client/login/testing/login_test_fixture.h"
#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "client/users/password_cipher.h"
#include "platform/core/learner_claim.h"
#include "platform/core/profile.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>

using testing_support::FakeHttpServer;
using testing_support::MemorySecrets;

namespace {

const QString check_page = "/web/CheckClientUser.aspx";

class LoginCheck : public LoginTest {
  protected:
    LoginCheck() { window = window_open<w_login>(); }

    int log_in(const QString& id, const QString& password, bool remember = false) {
        // Set on each call, so a test that leaves out `remember` logs in with the box cleared,
        // whatever its earlier state.
        window->cbx_2->setChecked(remember);
        return window->login(id, password);
    }
    // Checks that a refused login leaves no trace: no current user, no last user in the settings,
    // no main window, and the login window still open. The login itself has already run as the
    // argument for `code`. A success earlier in the same test would make these checks fail.
    void expect_refused(const char* name, int code, int expected, const QString& message) {
        EXPECT_EQ(code, expected) << name;
        EXPECT_EQ(new_messages(), "Hint: " + message) << name;
        EXPECT_EQ(g_currentuser.mid, "") << name;
        EXPECT_EQ(getsysinivalue("SYSTEM", "LUSER"), "") << name;
        EXPECT_EQ(global_window<w_main>(), nullptr) << name;
        EXPECT_TRUE(window->isVisible()) << name;
    }
    // A user as a first online login leaves it.
    void make_user(const QString& id, const QString& password) {
        const QString file = user_file(id);
        folder.write("users/" + id + "/user.vxdb", "");
        setinivalue(file, "USERINFO", "ID", strtomd5(id));
        // Both digests depend on the id, so the same password gives a different value for each
        // user, and a file copied to another user's folder no longer matches.
        setinivalue(file, "USERINFO", "PassWord", strtomd5(id + string_encrypt(password, key)));
        setinivalue(file, "USERINFO", "UserName", "Stored Name");
        setinivalue(file, "USERINFO", "LogID", "L7");
    }

    // A successful login closes this window, so a test must assign a newly opened one before
    // logging in again.
    w_login* window = nullptr;
};

TEST_F(LoginCheck, AcceptedOnlineCreatesTheUserAndOpensTheMainWindow) {
    // The fields are split at "&": 1 accepts, L42 is the login id, "active" the status and "Wang
    // Li" the name. After the time comes the update id, where 0 announces no update, and then an
    // empty update address.
    service.reply(check_page, "1&L42&active&Wang Li&2024-05-01 10:00&0&");
    g_clienttimezoneid = "-480";
    EXPECT_EQ(log_in("wang", "secret"), 1);

    const QString enciphered = string_encrypt("secret", key);
    ASSERT_EQ(service.requests().size(), 1u);
    const auto query = service.requests()[0].query;
    EXPECT_EQ(query.value("UserName"), "wang");
    EXPECT_EQ(query.value("PassWord"), enciphered);
    EXPECT_EQ(query.value("ClientVerID"), "2.1");
    EXPECT_EQ(query.value("LangSignID"), "cn");
    EXPECT_EQ(query.value("ClientTimeZone"), "-480");

    const QString file = user_file("wang");
    // Read below the level of getinivalue() to show that the section and key names are stored as
    // digests as well.
    EXPECT_EQ(read_profile_string(file, strtomd5("USERINFO"), strtomd5("ID"), ""),
              strtomd5("wang"));
    EXPECT_EQ(getinivalue(file, "USERINFO", "PassWord"), strtomd5("wang" + enciphered));
    EXPECT_EQ(getinivalue(file, "USERINFO", "UserName"), "Wang Li");
    EXPECT_EQ(getinivalue(file, "USERINFO", "LogID"), "L42");
    EXPECT_EQ(g_currentuser.mid, "wang");
    EXPECT_EQ(g_currentuser.mpass, enciphered);
    EXPECT_EQ(g_currentuser.mlogid, "L42");
    EXPECT_EQ(g_currentuser.musername, "Wang Li");
    EXPECT_TRUE(g_isonlinelogin);
    EXPECT_EQ(g_onlineloginfo.m_status, "active");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LUSER"), "wang");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LPASS"), "");
    EXPECT_EQ(new_messages(), "");
    ASSERT_NE(global_window<w_main>(), nullptr);
    EXPECT_TRUE(global_window<w_main>()->isVisible());
    // The login window disappears only once the event loop has run, so the test waits for it.
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_login>() == nullptr; }));

    // With the service gone, the same user and password now pass offline.
    use_service(FakeHttpServer::absent_host_and_port());
    // The main window holds the claim on the learner's folder. Were it still there, the next login
    // would bring it to the front and open nothing.
    delete global_window<w_main>();
    window = window_open<w_login>();
    EXPECT_EQ(log_in("wang", "secret"), 2);
    EXPECT_FALSE(g_isonlinelogin);
    EXPECT_EQ(g_currentuser.musername, "Wang Li");
}

// No other account of the machine reads what the client writes for its
// learner: a new learner's folder, and an older install's once the learner
// logs in.
TEST_F(LoginCheck, TheLearnersFolderAndFilesAreTheirsAlone) {
    const testing_support::PrivateNewFiles as_the_program_makes_them;
    service.reply(check_page, "1&L42&active&Wang Li&2024-05-01 10:00&0&");
    EXPECT_EQ(log_in("wang", "secret"), 1);
    ASSERT_TRUE(QFile::exists(user_file("wang")));
    EXPECT_EQ(testing_support::entries_not_private(folder.file("users/wang")), QStringList());

    delete global_window<w_main>();
    use_service(FakeHttpServer::absent_host_and_port());
    make_user("old", "secret");
    folder.write("users/old/100103/main.html", "");
    folder.write("users/old/download/Downloading.txt", "");
    // Reading by group and others is what the login has to take away. Folders get the execute bits
    // as well in the loop below, since without them they cannot be entered.
    const auto open_to_all =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    for (const char* path : {"users/old", "users/old/100103", "users/old/download"})
        QFile::setPermissions(folder.file(path),
                              open_to_all | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    for (const char* path : {"users/old/user.vxdb", "users/old/100103/main.html",
                             "users/old/download/Downloading.txt"})
        QFile::setPermissions(folder.file(path), open_to_all);
    window = window_open<w_login>();
    EXPECT_EQ(log_in("old", "secret"), 2);
    // The login has to narrow the whole existing tree, down to the files inside the lesson and
    // download folders.
    EXPECT_EQ(testing_support::entries_not_private(folder.file("users/old")), QStringList());
}

// An unusable reply counts as no answer, not as a refusal, so the login turns to the local user,
// finds none and returns -2. The first field must be exactly "1": "1 " and "01" do not count, nor
// does a good text sent with status 500.
TEST_F(LoginCheck, RepliesWithoutAUsableAnswerFallBackToTheMissingLocalUser) {
    const struct {
        const char* name;
        // A byte array and not a C string, because the NUL in the last row would end a C string
        // early. That row passes its length of 13 bytes explicitly.
        QByteArray reply;
        int status;
    } replies[] = {
        {"empty reply", "", 200},
        {"1 and a blank", "1 &L&s&N&t&0&", 200},
        {"leading zero", "01&L&s&N&t&0&", 200},
        {"error status", "1&L&s&N&t&0&", 500},
        {"line feed in the name", "1&L&s&N\n[USERINFO]\nID=x&t&0&", 200},
        {"carriage return in the name", "1&L&s&N\r&t&0&", 200},
        {"NUL in the login id", QByteArray("1&L\0&s&N&t&0&", 13), 200},
    };
    for (const auto& r : replies) {
        service.reply(check_page, r.reply, r.status);
        expect_refused(r.name, log_in("wang", "secret"), -2, "no network");
        // The user's folder must not be created before a reply has been accepted.
        EXPECT_FALSE(QFile::exists(folder.file("users/wang"))) << r.name;
    }
}

TEST_F(LoginCheck, ANameWithALineBreakLeavesTheUsersFileAsItWas) {
    make_user("wang", "secret");
    const QByteArray stored = folder.read("users/wang/user.vxdb");
    // The name carries a line break followed by the digests that the user file uses for its
    // section and its ID key. Written out as it is, it would add a second ID entry with the value
    // x. The reply is dropped as a whole, and the stored password lets the user in offline with 2.
    service.reply(check_page, "1&L42&active&Wang\n[" + strtomd5("USERINFO").toUtf8() + "]\n" +
                                  strtomd5("ID").toUtf8() + "=x&t&0&");
    EXPECT_EQ(log_in("wang", "secret"), 2);
    EXPECT_FALSE(g_isonlinelogin);
    EXPECT_EQ(g_currentuser.musername, "Stored Name");
    EXPECT_EQ(g_onlineloginfo.m_value, "");
    // Compared byte for byte, so even a rewrite of a single harmless value would show.
    EXPECT_EQ(folder.read("users/wang/user.vxdb"), stored);
}

TEST_F(LoginCheck, AnAbsentOrSlowServiceMeansOffline) {
    use_service(FakeHttpServer::absent_host_and_port());
    expect_refused("absent", log_in("wang", "secret"), -2, "no network");

    use_service(service.host_and_port());
    setsysinivalue("UrlList", "LoginTimeout", "100");
    service.reply(check_page, "1&L&s&N&t&0&");
    // The reply would accept the login, but it comes 30 seconds late. The login has to give up at
    // the configured timeout and use the stored digests, hence 2 and not 1.
    service.set_delay(std::chrono::seconds(30));
    make_user("wang", "secret");
    EXPECT_EQ(log_in("wang", "secret"), 2);
}

TEST_F(LoginCheck, RefusedByTheService) {
    service.reply(check_page, "0&&&&&&");
    // This user would pass offline with the same password. The service's clear "0" is final,
    // though, so the result is -1 with no fallback.
    make_user("wang", "secret");
    expect_refused("refused", log_in("wang", "secret"), -1, "refused");
    EXPECT_EQ(g_onlineloginfo.m_value, "0");
}

TEST_F(LoginCheck, OfflinePaths) {
    use_service(FakeHttpServer::absent_host_and_port());
    make_user("wang", "secret");
    // A folder without user.vxdb and, on the next lines, a user.vxdb without digests: both end in
    // -3, as there is nothing to check the password against.
    folder.write("users/nofile/keep.txt", "");
    folder.write("users/blank/user.vxdb", "");
    setinivalue(user_file("blank"), "USERINFO", "UserName", "Blank");
    make_user("other", "secret");
    // QFile::copy() does not create folders, so the target's folder is made first. The copied file
    // holds the ID digest of "other", which cannot match "moved", and that gives -1 although the
    // password is right.
    QDir().mkpath(folder.file("users/moved"));
    QFile::copy(user_file("other"), user_file("moved"));

    const struct {
        const char* name;
        QString id;
        QString password;
        int code;
        QString message;
    } cases[] = {
        {"no folder", "nobody", "secret", -2, "no network"},
        {"no settings file", "nofile", "secret", -3, "no status"},
        {"no digests", "blank", "secret", -3, "no status"},
        {"id digest of another user", "moved", "secret", -1, "no status"},
        {"wrong password", "wang", "wrong", -1, "no pass"},
    };
    for (const auto& c : cases) {
        // The refusals run before the successful login below, because expect_refused() requires
        // that no user is current.
        expect_refused(c.name, log_in(c.id, c.password), c.code, c.message);
    }

    EXPECT_EQ(log_in("wang", "secret"), 2);
    EXPECT_EQ(new_messages(), "");
    EXPECT_EQ(g_currentuser.mid, "wang");
    EXPECT_EQ(g_currentuser.mpass, string_encrypt("secret", key));
    // With no reply to take them from, the login id and the name come from the user's file.
    EXPECT_EQ(g_currentuser.mlogid, "L7");
    EXPECT_EQ(g_currentuser.musername, "Stored Name");
    EXPECT_FALSE(g_isonlinelogin);
    EXPECT_EQ(getsysinivalue("SYSTEM", "LUSER"), "wang");
    EXPECT_NE(global_window<w_main>(), nullptr);
}

// Two clients would drain one download queue with two downloaders.
TEST_F(LoginCheck, ALearnerWhoseClientRunsGetsThatClientToTheFrontNotASecondOne) {
    use_service(FakeHttpServer::absent_host_and_port());
    make_user("wang", "secret");
    // Takes the place of a running client by holding the claim on the learner's folder.
    LearnerClaim running(folder.file("users/wang/"));
    ASSERT_TRUE(running.held());
    QObject owner;
    int asked = 0;
    platform::WindowPort port(&owner, [&](unsigned message, std::uintptr_t, std::intptr_t) {
        // Adds 1 for the to-front message and 0 for others, so the wait below ends on exactly one
        // request.
        asked += message == LearnerClaim::to_front_message;
        return 1L;
    });
    // The port and the claim are given the same token, which has to match for the port to accept
    // the request.
    port.accept_messages_with("token");
    running.name_window(port.handle(), "token");

    // The password is accepted, so the result is still 2, but no second main window opens and no
    // message is shown.
    EXPECT_EQ(log_in("wang", "secret"), 2);
    EXPECT_TRUE(testing_support::wait_for([&] { return asked == 1; }));
    EXPECT_EQ(global_window<w_main>(), nullptr);
    EXPECT_EQ(new_messages(), "");
}

TEST_F(LoginCheck, TheMainWindowHoldsItsLearnerAndComesToTheFrontWhenAskedAgain) {
    use_service(FakeHttpServer::absent_host_and_port());
    make_user("wang", "secret");
    EXPECT_EQ(log_in("wang", "secret"), 2);
    // A QPointer becomes null by itself if the window is deleted, so the checks below cannot use a
    // stale pointer.
    QPointer<w_main> main = global_window<w_main>();
    ASSERT_TRUE(main);
    main->showMinimized();
    LearnerClaim another(folder.file("users/wang/"));
    // A second claim on the same folder fails while the main window lives, but it can still reach
    // the holder.
    EXPECT_FALSE(another.held());
    EXPECT_TRUE(another.bring_holder_to_front());
    // The window is restored only when its event loop handles the request, so the test waits.
    EXPECT_TRUE(testing_support::wait_for([&] { return !main->isMinimized(); }));
    delete main.data();
    // Deleting the main window releases its claim, so a new one succeeds at once. This temporary
    // gives it up again at the end of the statement.
    EXPECT_TRUE(LearnerClaim(folder.file("users/wang/")).held());
}

TEST_F(LoginCheck, IdsThatCannotNameAFolderAreRefusedBeforeAnythingIsSent) {
    // An id becomes a folder name under users, so separators, dot names, a colon and control
    // characters are refused. The last id is built with its length, 3, to keep the NUL inside it.
    for (const QString& id :
         {QString(""), QString("."), QString(".."), QString("a/b"), QString("a\\b"), QString("c:"),
          QString("a\tb"), QString::fromLatin1("a\0b", 3)}) {
        expect_refused("bad id", log_in(id, "secret"), -3, "no status");
    }
    // The result alone would not show that the id is checked first. No request may go out and
    // nothing may appear under users.
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(QDir(folder.file("users")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(LoginCheck, AnEmptyLoginKeySendsNothing) {
    setsysinivalue("Security", "LoginKey", "");
    service.reply(check_page, "1&L&s&N&t&0&");
    // The service would accept, but without a key it is never asked. The login then looks for the
    // local user, finds none and returns -2.
    expect_refused("no key", log_in("wang", "secret"), -2, "no network");
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(LoginCheck, ValuesArePercentEncoded) {
    service.reply(check_page, "0");
    log_in("li&wang", "x");
    ASSERT_EQ(service.requests().size(), 1u);
    // Sent unescaped, "li&wang" would reach the service as UserName=li and a stray parameter
    // "wang". The raw target shows the escaping, the parsed query that it decodes back.
    EXPECT_TRUE(service.requests()[0].target.contains("UserName=li%26wang&PassWord="));
    EXPECT_EQ(service.requests()[0].query.value("UserName"), "li&wang");
}

TEST_F(LoginCheck, ShortRepliesFillTheMissingFieldsWithEmptyText) {
    sr_logininfo info;
    w_login::loginparse("1&L&S&N&T&U&http://x/&extra", info);
    EXPECT_EQ(info.m_updateurl, "http://x/");
    // Fields go by position, so the empty second one still counts and "b" becomes the status.
    // `info` is reused on purpose: its update address must become empty again and not keep the one
    // from the parse before.
    w_login::loginparse("a&&b", info);
    EXPECT_EQ(info.m_value, "a");
    EXPECT_EQ(info.m_loginid, "");
    EXPECT_EQ(info.m_status, "b");
    EXPECT_EQ(info.m_updateurl, "");
    w_login::loginparse("", info);
    EXPECT_EQ(info.m_value, "");

    // A bare "1" is enough to be accepted; the login id and the name are then stored as empty
    // text.
    service.reply(check_page, "1");
    EXPECT_EQ(log_in("wang", "secret"), 1);
    EXPECT_EQ(g_currentuser.mlogid, "");
    EXPECT_EQ(getinivalue(user_file("wang"), "USERINFO", "UserName"), "");
}

TEST_F(LoginCheck, TheUpdaterStartsOnlyForAnAnnouncedWebAddress) {
    const struct {
        QString updateid;
        QString url;
        bool starts;
    } cases[] = {
        {"7", "https://updates.example/pack.exe", true},
        {"7", "http://updates.example/pack.exe", true},
        {"0", "http://updates.example/pack.exe", false},
        {"", "http://updates.example/pack.exe", false},
        {"7", "", false},
        {"7", "file:///bin/sh", false},
        {"7", "updates.example/pack.exe", false},
    };
    for (const auto& c : cases) {
        sr_logininfo reply;
        reply.m_updateid = c.updateid;
        reply.m_updateurl = c.url;
        EXPECT_EQ(announces_update(reply), c.starts)
            << c.updateid.toStdString() << " " << c.url.toStdString();
    }

    // This program takes the updater's place in the application folder and records the arguments
    // it is started with.
    QFile::copy(RECORD_ARGUMENTS_PROGRAM, folder.file("update"));
    service.reply(check_page, "1&L&s&N&t&7&https://updates.example/pack 1.exe");
    EXPECT_EQ(log_in("wang", "secret"), 1);
    // The updater is a process of its own, so its output may appear after login() has returned.
    EXPECT_TRUE(
        testing_support::wait_for([&] { return QFile::exists(folder.file("arguments.txt")); }));
    // The space in the address shows that it arrives whole.
    EXPECT_EQ(folder.read("arguments.txt"), "https://updates.example/pack 1.exe\n");
}

TEST_F(LoginCheck, TheRememberedPasswordGoesToTheSecretStoreOnly) {
    service.reply(check_page, "1&L&s&N&t&0&");
    // A password left in the settings file must be cleared by the login, even when the user asks
    // to be remembered.
    setsysinivalue("SYSTEM", "LPASS", "old");
    EXPECT_EQ(log_in("wang", "secret", true), 1);
    // The secret store holds the password as typed, unlike the enciphered form sent to the
    // service.
    EXPECT_EQ(secrets.kept().value("wang"), "secret");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LPASS"), "");

    delete global_window<w_main>();
    window = window_open<w_login>();
    // Logging in with the box cleared also removes the password that the login before had stored.
    EXPECT_EQ(log_in("wang", "secret", false), 1);
    EXPECT_FALSE(secrets.kept().contains("wang"));
}

TEST_F(LoginCheck, WithoutASecretStoreTheLoginStillSucceeds) {
    MemorySecrets missing(MemorySecrets::Store::Missing);
    service.reply(check_page, "1&L&s&N&t&0&");
    EXPECT_EQ(log_in("wang", "secret", true), 1);
    // There is no fallback to the settings file: without a store the password is simply not
    // remembered, and the login still returns 1.
    EXPECT_EQ(getsysinivalue("SYSTEM", "LPASS"), "");
    EXPECT_TRUE(missing.kept().isEmpty());
}

} // namespace

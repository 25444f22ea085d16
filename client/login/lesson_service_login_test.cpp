#include "client/app/user_services.h"
#include "client/login/login_request.h"
#include "client/login/testing/login_test_fixture.h"
#include "client/login/w_login.h"
#include "client/mainwin/control_mainwebpage.h"
#include "client/mainwin/w_main.h"
#include "client/users/local_users.h"
#include "client/users/password_cipher.h"
#include "platform/core/http_fetch.h"
#include "platform/testing/event_wait.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/window.h"

#include <QProcess>
#include <QWebEngineView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The README's local lesson service, started as a learner starts it, for
// the test's application folder and its packs.
class LessonServiceLogin : public LoginTest {
  protected:
    LessonServiceLogin() {
        folder.write("packs/1001.vxmi",
                     "10\tCourse\t1\r\n1001\tBook\t10\t1\r\n100103\t第三课\t1001\t3\r\n");
        folder.write("users/learner/user.vxdb", "");
        createlocaluser("learner", string_encrypt("secret", key), 0);
        setinivalue(user_file("learner"), "USERINFO", "UserName", "林 Lin");
        lesson_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lesson_service.start(PYTHON3_PROGRAM,
                             {LESSON_SERVICE_SCRIPT, "--port", "0", "--app-folder", folder.path()});
        const QString serving = "Serving on ";
        QString line;
        while (!line.startsWith(serving)) {
            if (!lesson_service.canReadLine() && !lesson_service.waitForReadyRead(10000))
                break;
            line = QString::fromUtf8(lesson_service.readLine()).trimmed();
        }
        EXPECT_TRUE(line.startsWith(serving)) << "the service did not start";
        use_service(line.mid(serving.size()));
    }
    ~LessonServiceLogin() override {
        lesson_service.kill();
        lesson_service.waitForFinished(10000);
    }

    QString stored_password() const {
        return getinivalue(user_file("learner"), "USERINFO", "PassWord");
    }

    QProcess lesson_service;
};

// Else an online login with any password would store that password for the
// learner, and the learner's own would then be refused offline.
TEST_F(LessonServiceLogin, TakesALocalUserWithItsOwnPasswordOnly) {
    const QString stored = stored_password();
    auto* window = window_open<w_login>();

    for (const auto& [id, password] : {std::pair{"learner", "another"}, {"stranger", "secret"}}) {
        EXPECT_EQ(window->login(id, password), -1) << id << " " << password;
        EXPECT_EQ(new_messages(), "Hint: refused") << id << " " << password;
    }
    EXPECT_EQ(stored_password(), stored);

    const QString accepted =
        QoReadUrlTxt(login_request_address("learner", string_encrypt("secret", key)), 5000, false);
    EXPECT_TRUE(accepted.startsWith("1&")) << accepted.toStdString();
}

// The status line shows the name, online and offline after, not the id.
TEST_F(LessonServiceLogin, AnswersWithTheLearnersOwnName) {
    auto* window = window_open<w_login>();
    EXPECT_EQ(window->login("learner", "secret"), 1);
    EXPECT_TRUE(g_isonlinelogin);
    EXPECT_EQ(g_currentuser.musername, "林 Lin");
    EXPECT_EQ(getinivalue(user_file("learner"), "USERINFO", "UserName"), "林 Lin");
}

// The download list and its hint name a pack by its lesson.
TEST_F(LessonServiceLogin, NamesEachPackByItsLessonInTheLessonLists) {
    for (const auto& [lesson, name] : {std::pair{"100103", "第三课"}, {"100104", "Lesson 100104"}})
        EXPECT_EQ(QoReadUrlTxt(g_webhttpaddr + "down.aspx?Type=getpackagename&ItemID=" + lesson,
                               5000, false),
                  name);
}

// A learner trying the service sees on the main window's two service tabs
// what each is for, not an error page.
TEST_F(LessonServiceLogin, ShowsOnEachServiceTabWhatItIsFor) {
    platform::set_service_site(QUrl(g_webhttpaddr));
    auto* window = window_open<w_login>();
    ASSERT_EQ(window->login("learner", "secret"), 1);
    const w_main* main = global_window<w_main>();
    ASSERT_NE(main, nullptr);
    const std::pair<QWebEngineView*, QString> tabs[] = {
        {main->uo_resdown->ole_1->view(), "Lesson downloads"},
        {main->uo_sutrares->ole_1->view(), "Recommended resources"}};
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            return std::all_of(std::begin(tabs), std::end(tabs),
                               [](const auto& tab) { return tab.first->title() == tab.second; });
        },
        30000));
    for (const auto& [view, title] : tabs)
        EXPECT_EQ(view->title(), title);
}

} // namespace

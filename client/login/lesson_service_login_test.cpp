#include "client/app/user_services.h"
#include "client/login/login_request.h"
#include "client/login/testing/login_test_fixture.h"
#include "client/login/w_login.h"
#include "client/users/local_users.h"
#include "client/users/password_cipher.h"
#include "platform/core/http_fetch.h"
#include "platform/widgets/window.h"

#include <QProcess>

namespace {

// The README's local lesson service, started as a learner starts it, for
// the test's application folder.
class LessonServiceLogin : public LoginTest {
  protected:
    LessonServiceLogin() {
        folder.write("packs/none.txt", "");
        folder.write("users/learner/user.vxdb", "");
        createlocaluser("learner", string_encrypt("secret", key), 0);
        lesson_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lesson_service.start("python3",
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

} // namespace

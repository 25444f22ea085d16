// The login check of the login window.
#include "client/login/w_login.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/login/login_request.h"
#include "client/login/remembered_password.h"
#include "client/login/single_client.h"
#include "client/mainwin/w_main.h"
#include "client/users/local_users.h"
#include "client/users/login_secrets.h"
#include "client/users/password_cipher.h"
#include "platform/core/files.h"
#include "platform/core/http_fetch.h"
#include "platform/core/learner_claim.h"
#include "platform/core/private_files.h"
#include "platform/core/process_start.h"
#include "platform/core/string_functions.h"
#include "platform/core/worker_wait.h"
#include "platform/widgets/message_box.h"

#include <QCheckBox>
#include <QScopedValueRollback>

namespace {

constexpr long default_login_timeout = 10000;

void login_message(const QString& text) {
    message_box(getlanguagevalue("WLOGIN", "msgtHint"), text);
}

// Milliseconds the service has to answer; a setting so that a slow service
// can be tried without waiting long.
long login_timeout() {
    const long setting =
        to_long(getsysinivalue(QStringLiteral("UrlList"), QStringLiteral("LoginTimeout")));
    return setting > 0 ? setting : default_login_timeout;
}

} // namespace

int w_login::login(const QString& mid, const QString& mpass) {
    const QScopedValueRollback<bool> checking(m_checking, true);
    // An id that cannot name a folder is known to nobody: nothing is sent.
    if (!is_plain_folder_name(mid)) {
        loginparse(QStringLiteral(""), g_onlineloginfo);
        login_message(getlanguagevalue("WLOGIN", "msgcNoStatus"));
        return -3;
    }
    const QString key = login_key();
    if (key.isEmpty()) {
        loginparse(QStringLiteral(""), g_onlineloginfo);
        login_message(getlanguagevalue("WLOGIN", "msgcNetError"));
        return -2;
    }
    const QString enciphered = string_encrypt(mpass, key);
    const bool isexists = isuserexists(mid);
    loginparse(fetch_login_reply(login_request_address(mid, enciphered)), g_onlineloginfo);
    // A name or login id the user's settings file cannot hold makes the reply
    // no usable answer, like a reply that does not parse.
    if (!fits_settings_file(g_onlineloginfo))
        loginparse(QStringLiteral(""), g_onlineloginfo);

    if (g_onlineloginfo.m_value == u"0") {
        login_message(getlanguagevalue("WLOGIN", "msgcLoginfailing"));
        return -1;
    }
    if (g_onlineloginfo.m_value == u"1")
        return online_login(mid, mpass, enciphered);
    return offline_login(mid, mpass, enciphered, isexists);
}

// The window takes no input while it waits, but repaints.
QString w_login::fetch_login_reply(const QString& address) {
    const long timeout = login_timeout();
    QString reply;
    setEnabled(false);
    platform::run_on_worker([&] { reply = QoReadUrlTxt(address, timeout, false); });
    setEnabled(true);
    return reply;
}

int w_login::online_login(const QString& mid, const QString& mpass, const QString& enciphered) {
    // Writes the id and password digests whether or not the user is known.
    createlocaluser(mid, enciphered, 0);
    const QString userfile = getuserfileaddr(mid, g_userfiilename);
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("UserName"),
                g_onlineloginfo.m_username);
    setinivalue(userfile, QStringLiteral("USERINFO"), QStringLiteral("LogID"),
                g_onlineloginfo.m_loginid);
    setcuruserinfo(mid, enciphered, g_onlineloginfo.m_loginid, g_onlineloginfo.m_username);
    setonlinestate(true);
    remember_user(mid, mpass);
    if (announces_update(g_onlineloginfo))
        startup_onlineupdate(g_onlineloginfo.m_updateurl);
    enter_main_window();
    return 1;
}

int w_login::offline_login(const QString& mid, const QString& mpass, const QString& enciphered,
                           bool isexists) {
    if (!isexists) {
        login_message(getlanguagevalue("WLOGIN", "msgcNetError"));
        return -2;
    }
    const QString userfile = getuserfileaddr(mid, g_userfiilename);
    if (!file_exists(userfile)) {
        login_message(getlanguagevalue("WLOGIN", "msgcNoStatus"));
        return -3;
    }
    const QString section = QStringLiteral("USERINFO");
    const QString id = getinivalue(userfile, section, QStringLiteral("ID"));
    const QString password = getinivalue(userfile, section, QStringLiteral("PassWord"));
    const QString username = getinivalue(userfile, section, QStringLiteral("UserName"));
    const QString logid = getinivalue(userfile, section, QStringLiteral("LogID"));
    if (id.isEmpty() && password.isEmpty()) {
        login_message(getlanguagevalue("WLOGIN", "msgcNoStatus"));
        return -3;
    }
    if (id != strtomd5(mid)) {
        login_message(getlanguagevalue("WLOGIN", "msgcNoStatus"));
        return -1;
    }
    if (password != strtomd5(mid + enciphered)) {
        login_message(getlanguagevalue("WLOGIN", "msgcNoPass"));
        return -1;
    }
    setcuruserinfo(mid, enciphered, logid, username);
    setonlinestate(false);
    remember_user(mid, mpass);
    enter_main_window();
    return 2;
}

void w_login::remember_user(const QString& mid, const QString& mpass) {
    setsysinivalue(QStringLiteral("SYSTEM"), QStringLiteral("LUSER"), mid);
    remember_password(mid, mpass, cbx_2->isChecked());
}

// A second client of the same learner would start a second downloader on
// the same queue: the running one comes to the front instead, and this one
// ends with its login window.
void w_login::enter_main_window() {
    // An older install left the learner's files open to every account.
    platform::make_private(getworkpath(QStringLiteral("curuser")));
    if (std::unique_ptr<LearnerClaim> claim = claim_current_learner())
        keep_claim(window_open<w_main>(), std::move(claim));
    // The check has done its work: the window may go.
    m_checking = false;
    close();
}

int w_login::loginparse(const QString& str, sr_logininfo& rli) {
    rli = parse_login_reply(str);
    return 1;
}

int w_login::startup_onlineupdate(const QString& url) {
    const QString app = getworkpath(QStringLiteral("app"));
    start_program(app + QStringLiteral("update"), {url}, app);
    return 1;
}

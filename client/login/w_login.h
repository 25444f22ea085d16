#pragma once

#include "client/app/language_window.h"
#include "client/app/records.h"
#include "platform/widgets/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class control_button;
class control_picbutton;
namespace platform {
class PictureControl;
class StaticText;
} // namespace platform

// The login window: the user id (typed or picked from the local users), the
// password, the remember-password box, the new-user link and the language
// button on a fixed background, dragged by its upper strip.
class w_login : public platform::Window, public language_window {
    Q_OBJECT
  public:
    w_login();

    void languagechanged() override;
    void interfacechanged();

    // The login check: online against the service, offline against the
    // user's settings file. On success it opens the main window and closes
    // this one: 1 online, 2 offline; 0 or less on failure, after a message.
    // While it runs, the window refuses to close: the check waits for the
    // service and the secret store with events running, and goes on using
    // the window afterwards.
    int login(const QString& mid, const QString& mpass);
    static int loginparse(const QString& str, sr_logininfo& rli);
    int startup_onlineupdate(const QString& url);

    control_picbutton* cb_1; // login
    control_picbutton* p_close;
    control_picbutton* p_min;
    control_button* cb_2; // language list
    QLabel* shl_1;        // new-user link
    QCheckBox* cbx_2;     // remember password
    QLineEdit* sle_1;     // password
    platform::StaticText* st_2;
    QComboBox* ddlb_1; // user id
    platform::StaticText* st_1;
    platform::PictureControl* p_back;

  protected:
    void open() override;
    bool closequery() override;
    void mousedown(const platform::MouseMessage& message) override;
    void mousemove(const platform::MouseMessage& message) override;

  private:
    void cb_1_clicked();
    void list_local_users();
    void fit_to_background();

    int online_login(const QString& mid, const QString& mpass, const QString& enciphered);
    int offline_login(const QString& mid, const QString& mpass, const QString& enciphered,
                      bool isexists);
    QString fetch_login_reply(const QString& address);
    void remember_user(const QString& mid, const QString& mpass);
    void enter_main_window();

    QString m_newuseraddress;
    bool m_checking = false; // a login check is running
};

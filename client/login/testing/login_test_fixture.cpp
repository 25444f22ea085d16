/*
 * Sets up what a login needs: settings, one language file, a service address and a program to
 * start. The constructor writes the files into the test's folder and points the globals at them;
 * the destructor removes the windows a test opened.
 */
#include "client/login/testing/login_test_fixture.h"

#include "client/app/globals.h"
#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "platform/widgets/window.h"

#include <QApplication>
#include <QFile>

LoginTest::LoginTest() {
    // The 2000 ms limit replaces the default of 10000, so a test of a silent service ends sooner.
    folder.write("Morivanta.ini", QStringLiteral("[UrlList]\nLoginTimeout=2000\n"
                                                 "[Security]\nLoginKey=%1\nCipherPad=%2\n")
                                      .arg(key, pad)
                                      .toUtf8());
    folder.write("language/en.ini", "[WLOGIN]\nmsgtHint=Hint\nmsgcLoginfailing=refused\n"
                                    "msgcNetError=no network\nmsgcNoStatus=no status\n"
                                    "msgcNoPass=no pass\nstUserid=User ID\n"
                                    "stPassword=Password\nstMemorypass=Remember\n"
                                    "stReguser=Sign up\nstLogin=Log in\n"
                                    "stchangelanguage=Language\nLogin_Title=Login\n"
                                    "[WINDOW]\npbtClose=Close\npbtMin=Minimise\n");
    g_curlanguageinifille = "en.ini";
    use_service(service.host_and_port());
    // A downloader that does nothing, for the main window the login opens.
    folder.write("Ferlask", "#!/bin/sh\n");
    // The script must be executable to be started as a program.
    QFile::setPermissions(folder.file("Ferlask"), QFile::ReadOwner | QFile::ExeOwner);
}

LoginTest::~LoginTest() {
    // Members are destroyed after this body, so the windows go while the service, boxes and
    // secrets still exist.
    delete global_window<w_login>();
    delete global_window<w_main>();
    QApplication::processEvents();
}

void LoginTest::use_service(const QString& host_and_port) {
    // The closing slash is needed because login_request_address appends "web/" directly.
    g_webhttpaddr = "http://" + host_and_port + "/";
}

QString LoginTest::new_messages() {
    QStringList texts;
    // The counter outlives the call: after two boxes were read, a third is returned alone, and a
    // further call gives an empty text.
    for (; messages_seen_ < boxes.shown().size(); ++messages_seen_)
        texts << boxes.shown()[messages_seen_].title + ": " + boxes.shown()[messages_seen_].text;
    return texts.join(" | ");
}

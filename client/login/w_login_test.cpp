/*
 * Drives the login window with simulated keys and clicks and checks what the learner would see.
 * Each test prepares its settings, files, kept secrets and service replies first and opens the
 * window afterwards, because the window fills itself from them while opening. Results are then
 * read from the widgets, from the settings, from the requests the service recorded and from the
 * global window pointers, which are null while a window of that type is not open.
 */
#include "client/app/globals.h"
#include "client/app/password_text.h"
#include "client/app/settings.h"
#include "client/controls/control_button.h"
#include "client/controls/control_picbutton.h"
#include "client/login/testing/login_test_fixture.h"
#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "client/options/marked_list.h"
#include "client/options/w_languagelist.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

class LoginWindow : public LoginTest {
  protected:
    // Waits until the window is on the screen, so that clicks and geometry checks meet a laid-out
    // window. The check is EXPECT because gtest's ASSERT macros need a function returning void.
    w_login* open_login() {
        w_login* window = window_open<w_login>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    // In the widget's own coordinates, as QTest's mouse functions expect them.
    QPoint center_of(QWidget* widget) { return widget->rect().center(); }
};

TEST_F(LoginWindow, OpensWithTheLastUserTheLocalUsersAndTheRememberedPassword) {
    // Created out of order and in mixed case: the expected list amy, Bob, zed ignores case, while
    // a case-sensitive sort would put Bob first. The plain file notes.txt must not appear as a
    // user.
    folder.write("users/zed/user.vxdb", "");
    folder.write("users/amy/user.vxdb", "");
    folder.write("users/Bob/user.vxdb", "");
    folder.write("users/notes.txt", "");
    // Spelled unlike the folder Bob: the box has to show the name as the setting has it, and the
    // secret is kept under that spelling too.
    setsysinivalue("SYSTEM", "LUSER", "bob");
    setsysinivalue("SYSTEM", "MEMORYPASS", "1");
    setsysinivalue("WLOGIN", "W_X", "200");
    setsysinivalue("WLOGIN", "W_Y", "0");
    secrets.keep("bob", "bobs secret");

    w_login* window = open_login();
    EXPECT_EQ(window->ddlb_1->currentText(), "bob");
    QStringList users;
    for (int i = 0; i < window->ddlb_1->count(); ++i)
        users << window->ddlb_1->itemText(i);
    EXPECT_EQ(users, QStringList({"amy", "Bob", "zed"}));
    EXPECT_EQ(window->sle_1->text(), "bobs secret");
    EXPECT_TRUE(window->cbx_2->isChecked());
    EXPECT_EQ(window->windowTitle(), "Login");
    EXPECT_EQ(window->cbx_2->text(), "Remember");
    EXPECT_EQ(window->p_close->toolTip(), "Close");
    // Sized to its background, and not placed at a saved position with a 0.
    EXPECT_EQ(window->width(), 352);
    // Compared in units, since the saved position is in units; the width above is in pixels.
    EXPECT_NE(unit_geometry(*window).x, 200);
}

// A position saved on a larger screen: the window comes back onto this one,
// at its lower right corner as near the saved position as it can.
TEST_F(LoginWindow, APositionSavedOnALargerScreenIsBroughtOntoThisOne) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Leaves room for 20 pixels of a window 352 pixels wide, so about 332 would hang over the
    // right edge. The top is put 300 pixels below the screen's height. Both are converted because
    // the settings hold units.
    setsysinivalue(
        "WLOGIN", "W_X",
        QString::number(pixels_to_units(screen.width() - 20, horizontal_pixels_to_units)));
    setsysinivalue(
        "WLOGIN", "W_Y",
        QString::number(pixels_to_units(screen.height() + 300, vertical_pixels_to_units)));
    w_login* window = open_login();
    EXPECT_EQ(window->width(), 352);
    // The frame counts, not just the client area. Both corners come from QRect, which gives the
    // last pixel inside, so they compare without a correction.
    EXPECT_EQ(window->frameGeometry().bottomRight(), screen.bottomRight());
}

TEST_F(LoginWindow, APasswordLeftInTheSettingsMovesToTheSecretStore) {
    setsysinivalue("SYSTEM", "LUSER", "bob");
    // Stored encoded, yet expected in clear in the password box and in the secret store; the
    // settings entry must be empty afterwards, so the password is not left in two places.
    setsysinivalue("SYSTEM", "LPASS", string_encode("older secret"));
    w_login* window = open_login();
    EXPECT_EQ(window->sle_1->text(), "older secret");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LPASS"), "");
    EXPECT_EQ(secrets.kept().value("bob"), "older secret");
}

TEST_F(LoginWindow, TypingAndClickingLoginOpensTheMainWindow) {
    // The fields are separated by &; the leading 1 accepts the login and the fourth field is the
    // name shown in brackets in the status text.
    service.reply("/web/CheckClientUser.aspx", "1&L1&ok&Amy Chen&t&0&");
    w_login* window = open_login();
    QTest::keyClicks(window->ddlb_1, "amy");
    QTest::keyClicks(window->sle_1, "pw123");
    QTest::mouseClick(window->cb_1, Qt::LeftButton, {}, center_of(window->cb_1));

    // Stops the test here on failure, as the next line dereferences the pointer.
    ASSERT_NE(global_window<w_main>(), nullptr);
    EXPECT_EQ(global_window<w_main>()->statetext(), "Online - amy(Amy Chen)");
    // The login window goes away through the event loop, so its end has to be waited for.
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_login>() == nullptr; }));
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].query.value("UserName"), "amy");
}

TEST_F(LoginWindow, ARefusedLoginKeepsTheWindowWithTheMessage) {
    service.reply("/web/CheckClientUser.aspx", "0");
    w_login* window = open_login();
    QTest::keyClicks(window->ddlb_1, "amy");
    QTest::keyClicks(window->sle_1, "wrong");
    // Return in the password box starts the same check as the button. The key click comes back
    // only when the check is over, so the results below need no wait.
    QTest::keyClick(window->sle_1, Qt::Key_Return);

    EXPECT_EQ(new_messages(), "Hint: refused");
    EXPECT_EQ(global_window<w_login>(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->sle_1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(global_window<w_main>(), nullptr);
}

TEST_F(LoginWindow, ClosingTheWindowWhileTheCheckWaitsIsRefused) {
    service.reply("/web/CheckClientUser.aspx", "0");
    // Holds the answer back for half a second, which leaves the 5 ms timer ample time to ask for
    // the close while the check is pending.
    service.set_delay(std::chrono::milliseconds(500));
    w_login* window = open_login();
    // Turns null when the window is destroyed, which a plain pointer could not show.
    const QPointer<w_login> alive(window);
    QTest::keyClicks(window->ddlb_1, "amy");
    QTest::keyClicks(window->sle_1, "wrong");

    // As the window manager asks it (the close box, Alt+F4), once the
    // service has the request.
    bool asked_to_close = false;
    QTimer ask;
    QObject::connect(&ask, &QTimer::timeout, [&] {
        // Waits for the request to arrive, then asks a single time; later ticks do nothing.
        if (service.requests().empty() || asked_to_close)
            return;
        asked_to_close = true;
        window->windowHandle()->close();
    });
    ask.start(5);
    // The timer can fire inside this call because the check runs the event loop while it waits for
    // the answer.
    QTest::keyClick(window->sle_1, Qt::Key_Return);
    ask.stop();

    EXPECT_TRUE(asked_to_close);
    EXPECT_EQ(new_messages(), "Hint: refused");
    // Carries out pending deleteLater calls now, so a window wrongly scheduled for deletion would
    // already be gone at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->sle_1->palette().color(QPalette::Base), QColor(Qt::white));
    // Closing saves the position, so an entry here would mean that the refused close had run part
    // of its work.
    EXPECT_EQ(getsysinivalue("WLOGIN", "W_X"), "");

    // With the check over, the window closes again and keeps its place.
    window->windowHandle()->close();
    EXPECT_TRUE(testing_support::wait_for([&] { return alive.isNull(); }));
    EXPECT_NE(getsysinivalue("WLOGIN", "W_X"), "");
}

TEST_F(LoginWindow, TheRememberBoxRecordsItsStateAtOnce) {
    w_login* window = open_login();
    // Aims at the box near the left edge: a check box reacts on its indicator and text, and the
    // middle of a wide one may lie beside both.
    QTest::mouseClick(window->cbx_2, Qt::LeftButton, {}, QPoint(6, window->cbx_2->height() / 2));
    EXPECT_EQ(getsysinivalue("SYSTEM", "MEMORYPASS"), "1");
    QTest::mouseClick(window->cbx_2, Qt::LeftButton, {}, QPoint(6, window->cbx_2->height() / 2));
    EXPECT_EQ(getsysinivalue("SYSTEM", "MEMORYPASS"), "0");
}

TEST_F(LoginWindow, TheBackgroundTakesTheHoverFromThePictureButtons) {
    w_login* window = open_login();
    // The hovered picture button is held in one global pointer, which a move onto the bare window
    // must reset.
    QTest::mouseMove(window->cb_1, center_of(window->cb_1));
    EXPECT_EQ(mg_conpbt_focusmove, window->cb_1);
    QTest::mouseMove(window, QPoint(20, 300));
    EXPECT_EQ(mg_conpbt_focusmove, nullptr);
}

TEST_F(LoginWindow, TheRegionGoesWhileMinimisedAndComesBack) {
    w_login* window = open_login();
    // The mask gives the window its shape; it must be empty while minimised and be set again on
    // restoring.
    EXPECT_FALSE(window->mask().isEmpty());
    window->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(window->mask().isEmpty());
    window->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(window->mask().isEmpty());
}

TEST_F(LoginWindow, TheLanguageListSwitchesTheTextsAtOnce) {
    // Has a single text besides the language's name, so the test can tell translated texts from
    // absent ones.
    folder.write("language/cn.ini", "[Version]\nlanguage=Chinese\n[WLOGIN]\nstPassword=密码\n");
    w_login* window = open_login();
    QTest::mouseClick(window->cb_2, Qt::LeftButton, {}, center_of(window->cb_2));
    w_languagelist* list = global_window<w_languagelist>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), window);
    ASSERT_EQ(list->dw_1->count(), 2);
    EXPECT_EQ(list->dw_1->item(0)->text(), "Chinese");
    // The second entry is the language in use; checking the first one below must uncheck it, as
    // the list allows one choice.
    EXPECT_EQ(list->dw_1->item(1)->checkState(), Qt::Checked);

    list->dw_1->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(list->dw_1->item(1)->checkState(), Qt::Unchecked);
    QTest::mouseClick(list->cb_1, Qt::LeftButton);
    EXPECT_EQ(g_curlanguageinifille, "cn.ini");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "cn.ini");
    EXPECT_EQ(window->st_2->text(), "密码");
    // The chosen file has no title text, and the result is an empty title, not the earlier
    // "Login".
    EXPECT_EQ(window->windowTitle(), "");
    EXPECT_TRUE(
        testing_support::wait_for([&] { return global_window<w_languagelist>() == nullptr; }));
}

} // namespace

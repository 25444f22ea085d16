#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "client/options/w_languagelist.h"
#include "client/options/w_option.h"
#include "client/options/w_setdic.h"

#include <QApplication>
#include <QTest>

// A test of the option windows in a fresh application folder; the windows
// it leaves open are closed after it.
class OptionsTest : public AppFolderTest {
  protected:
    OptionsTest() { g_curlanguageinifille = "cn.ini"; }
    ~OptionsTest() override {
        delete global_window<w_languagelist>();
        delete global_window<w_setdic>();
        delete global_window<w_option>();
        QApplication::processEvents();
    }

    // Waits until the window shows and takes the keyboard.
    template <class W> W* opened(W* window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    template <class W> static bool closed() { return global_window<W>() == nullptr; }
};

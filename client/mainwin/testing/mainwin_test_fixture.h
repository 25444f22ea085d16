#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "platform/testing/test_support.h"

class w_main;

// An application folder with the main window's texts, the learner 1001
// (Student) logged in, a downloader program that records its arguments, and
// a scratch registry; message boxes stay in the test.
class MainWindowTest : public AppFolderTest {
  protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Logs the learner in (online or not) and opens the main window.
    w_main* open_main(bool online = true);
    void write_registry(const QByteArray& text);
    // The downloader's arguments, once it has written them.
    QStringList downloader_arguments();

    testing_support::ScriptedMessageBoxes boxes;
    testing_support::ScopedEnvironment registry;
};

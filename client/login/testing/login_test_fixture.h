#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "platform/testing/fake_http_server.h"
#include "platform/testing/memory_secret_store.h"
#include "platform/testing/test_support.h"

// An application folder with the login settings, language texts and the
// service at `service`; message boxes and secrets stay in the test.
class LoginTest : public AppFolderTest {
  protected:
    static constexpr const char* key = "Key27abcdefghijklmnopqrstuv";
    static constexpr const char* pad =
        "0123456789012345678901234567890123456789012345678901234567890123456789PADPADxy";

    LoginTest();
    ~LoginTest() override;

    // Points the client at a service address, as its settings do.
    void use_service(const QString& host_and_port);
    QString user_file(const QString& id) const { return folder.file("users/" + id + "/user.vxdb"); }
    // The message boxes shown since the last call, as "title: text".
    QString new_messages();

    testing_support::FakeHttpServer service;
    testing_support::ScriptedMessageBoxes boxes;
    testing_support::MemorySecrets secrets;

  private:
    std::size_t messages_seen_ = 0;
};

#pragma once

#include "client/users/local_users.h"
#include "client/users/password_cipher.h"
#include "platform/testing/test_support.h"

#include <string>

// The application folder `folder` (the current one, where the users are
// made) as an earlier login left it: settings that name the service at
// `service` ("host:port") and the English language file, and the local user
// "learner" with the password "secret".
inline void make_learner_folder(const testing_support::ScratchFolder& folder,
                                const std::string& service) {
    constexpr char key[] = "Key27abcdefghijklmnopqrstuv";
    constexpr char pad[] =
        "0123456789012345678901234567890123456789012345678901234567890123456789PADPADxy";
    folder.write("Morivanta.ini", QByteArray("[SYSTEM]\nLANGUAGE=en.ini\n[UrlList]\nmAddress=") +
                                      service.c_str() + "\n[Security]\nLoginKey=" + key +
                                      "\nCipherPad=" + pad + "\n");
    createlocaluser("learner", string_encrypt("secret", key), 0);
}

#pragma once

#include <QString>

// The password in the form the service checks: for each character a signed
// number and a key character, padded from the cipher pad to 35 characters.
// `s_mc` is the login key and must not be empty.
QString string_encrypt(const QString& s_mm, const QString& s_mc);

#pragma once

#include <QString>

// The two values the client shares with the service's login page, kept in
// section "Security" of Morivanta.ini rather than in the program: the login
// key (27 letters and digits) and the cipher pad (78 letters and digits).
// Empty when the settings lack them.
QString login_key();
QString cipher_pad();

/*
 * Looks up the login key and the pad in the system settings on each call.
 */
#include "login_secrets.h"

#include "settings.h"

QString login_key() {
    return getsysinivalue(QStringLiteral("Security"), QStringLiteral("LoginKey"));
}

QString cipher_pad() {
    return getsysinivalue(QStringLiteral("Security"), QStringLiteral("CipherPad"));
}

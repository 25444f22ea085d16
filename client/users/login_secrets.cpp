/*
 * Looks both values up in the settings on each call, keeping no copy.
 */
#include "client/users/login_secrets.h"

#include "client/app/settings.h"

QString login_key() {
    return getsysinivalue(QStringLiteral("Security"), QStringLiteral("LoginKey"));
}

QString cipher_pad() {
    return getsysinivalue(QStringLiteral("Security"), QStringLiteral("CipherPad"));
}

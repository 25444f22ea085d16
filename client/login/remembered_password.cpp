/*
 * Keeps a password in the secret store and moves one left in the settings there; while the
 * settings entry exists, it is read before the store.
 */
#include "client/login/remembered_password.h"

#include "client/app/password_text.h"
#include "client/app/settings.h"
#include "platform/widgets/secret_store.h"

namespace {

constexpr char system_section[] = "SYSTEM";
constexpr char stored_password_key[] = "LPASS";

void clear_password_in_settings() {
    setsysinivalue(system_section, stored_password_key, QStringLiteral(""));
}

} // namespace

QString remembered_password(const QString& userid) {
    const QString left_in_settings = getsysinivalue(system_section, stored_password_key);
    if (left_in_settings.isEmpty()) {
        if (userid.isEmpty())
            return QStringLiteral("");
        return platform::secret_store().read(userid).value_or(QStringLiteral(""));
    }
    const QString password = string_decode(left_in_settings);
    // The entry is cleared only after a successful write, or the sole copy could be lost.
    if (!userid.isEmpty() && platform::secret_store().write(userid, password))
        clear_password_in_settings();
    return password;
}

void remember_password(const QString& userid, const QString& password, bool remember) {
    if (!remember) {
        platform::secret_store().remove(userid);
        // If this entry stayed, the next remembered_password would read it first and bring the
        // forgotten password back.
        clear_password_in_settings();
    } else if (platform::secret_store().write(userid, password)) {
        clear_password_in_settings();
    }
}

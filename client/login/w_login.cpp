#include "w_login.h"

#include "settings.h"
#include "string_functions.h"
#include "units.h"

w_login::w_login() {
    setObjectName(QStringLiteral("w_login"));
    set_unit_geometry(*this, {0, 0, 1641, 2180});
}

void w_login::open() {
    setWindowTitle(QStringLiteral("Zeq Morivanta 1.0"));
    languagechanged();
    set_unit_position(*this, to_long(getsysinivalue("WLOGIN", "W_X")),
                      to_long(getsysinivalue("WLOGIN", "W_Y")));
}

void w_login::languagechanged() {
    setWindowTitle(getlanguagevalue("WLOGIN", "Login_Title"));
}

bool w_login::closequery() {
    const UnitRect position = unit_geometry(*this);
    setsysinivalue("WLOGIN", "W_X", to_string(position.x));
    setsysinivalue("WLOGIN", "W_Y", to_string(position.y));
    return true;
}

#include "client/options/w_option.h"

#include "client/app/settings.h"
#include "platform/units.h"

w_option::w_option() {
    setObjectName(QStringLiteral("w_option"));
    set_unit_geometry(*this, {0, 0, 2400, 1800});
}

void w_option::languagechanged() {
    setWindowTitle(getlanguagevalue("WOPTION", "WOPTION_TITLE"));
}

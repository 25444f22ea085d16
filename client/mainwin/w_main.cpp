#include "client/mainwin/w_main.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/users/local_users.h"
#include "platform/units.h"

#include <QLabel>

w_main::w_main() : st_state(new QLabel(this)) {
    setObjectName(QStringLiteral("w_main"));
    set_unit_geometry(*this, {0, 0, 3658, 2600});
    set_unit_geometry(*st_state, {46, 40, 3500, 100});
}

void w_main::open() {
    languagechanged();
    setstate(QStringLiteral(""));
}

void w_main::languagechanged() {
    setWindowTitle(getlanguagevalue("WMAIN", "WMAIN_TITLE"));
}

int w_main::setstate(const QString& txt) {
    if (!txt.isEmpty())
        return 1;
    st_state->setText(
        (getonlinestate() ? QStringLiteral("Online - ") : QStringLiteral("Offline! - ")) +
        getcuruserinfo(QStringLiteral("ID")) + u'(' + getcuruserinfo(QStringLiteral("NAME")) +
        u')');
    return 1;
}

QString w_main::statetext() const {
    return st_state->text();
}

#include "client/study/w_study.h"

#include "client/app/settings.h"
#include "platform/units.h"

w_study::w_study() {
    setObjectName(QStringLiteral("w_study"));
    set_unit_geometry(*this, {0, 0, 3658, 2600});
}

void w_study::open() {
    languagechanged();
}

void w_study::languagechanged() {
    setWindowTitle(getlanguagevalue("WMAIN", "WMAIN_TITLE"));
}

int w_study::setcurrentlesson(const QString& lessonid, const QString& lessonname) {
    m_currentlessonsid = lessonid;
    setWindowTitle(lessonname);
    return 1;
}

#include "client/study/w_study.h"

#include "client/app/settings.h"
#include "client/study/control_studytree.h"
#include "client/study/w_state.h"
#include "platform/units.h"

#include <QApplication>

w_study::w_study() : uo_left(new control_studytree(this)) {
    setObjectName(QStringLiteral("w_study"));
    set_unit_geometry(*this, {0, 0, 3658, 2600});
}

void w_study::open() {
    languagechanged();
}

void w_study::languagechanged() {
    setWindowTitle(getlanguagevalue("WMAIN", "WMAIN_TITLE"));
}

// The loading notice stands over the main window while the lesson is taken
// in, and goes once the study window shows.
int w_study::setcurrentlesson(const QString& lessonid, const QString& lessonname) {
    QWidget* main_window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"w_main")
            main_window = widget;
    }
    // One loading window at a time, owned by the main window.
    QPointer<w_state>& loading = platform::global_instance<w_state>();
    if (!loading) {
        loading = new w_state(main_window);
        loading->setAttribute(Qt::WA_DeleteOnClose);
        loading->open_window();
    }
    m_currentlessonsid = lessonid;
    setWindowTitle(lessonname);
    show();
    loading->close();
    return 1;
}

int w_study::action_functions(const QString&) {
    return 0;
}

int w_study::setcontentstate(const QString&, const QString&) {
    return 1;
}

int w_study::of_open_onlinechat() {
    return 0;
}

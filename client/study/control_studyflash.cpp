/*
 * Shows a white page with a framed control that is resized along with it, and answers the movie
 * requests without playing anything.
 */
#include "client/study/control_studyflash.h"

#include "platform/files.h"
#include "platform/runtime_color.h"

control_studyflash::control_studyflash(QWidget* parent)
    : platform::Control(parent), uo_1(new control_interface(this, QStringLiteral("sdyfls"))) {
    setObjectName(QStringLiteral("control_studyflash"));
    set_backcolor(rgb_color(255, 255, 255));
    uo_1->setObjectName(QStringLiteral("uo_1"));
    set_unit_geometry({0, 0, 841, 664});
}

// The answer rests on the file's existence alone; its content is not looked at.
int control_studyflash::moviefile(const QString& fname) {
    return file_exists(fname) ? 1 : 0;
}

int control_studyflash::movieword(const QString&) {
    return 1;
}

void control_studyflash::interfacechanged() {
    uo_1->interfacechanged();
}

// The frame has no size of its own to keep: it takes the full size of the page each time.
void control_studyflash::size_message() {
    uo_1->set_unit_size(unit_width(), unit_height());
}

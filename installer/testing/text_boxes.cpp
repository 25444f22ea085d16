// The installer's text fields on the X display in $DISPLAY, pasted into by
// every route (`probe_pastes`): the note and the user id.
#include "installer/w_main.h"
#include "platform/core/shutdown.h"
#include "platform/testing/paste_probe.h"
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const platform::ProgramParts parts;
    w_main window;
    return probe_pastes({{QStringLiteral("w_main.mle_1"), window.mle_1},
                         {QStringLiteral("w_main.ddlb_1"), window.ddlb_1->lineEdit()}});
}

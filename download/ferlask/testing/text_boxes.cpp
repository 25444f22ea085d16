// The downloader's message box on the X display in $DISPLAY, pasted into by
// every route (`probe_pastes`).
#include "download/ferlask/w_hint.h"
#include "platform/core/shutdown.h"
#include "platform/testing/paste_probe.h"
#include "platform/widgets/text_box.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const platform::ProgramParts parts;
    w_hint hint;
    return probe_pastes({{QStringLiteral("w_hint.st_1"), hint.st_1}});
}

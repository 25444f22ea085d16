#include "download/urnelo/velmoria_qodl.h"
#include "platform/core/learner_environment.h"
#include "platform/core/private_files.h"
#include "platform/core/shutdown.h"

#include <QApplication>

// Windowless: the program only shows a message box when it refuses a link.
// Having said why, it ends as one that ran, since the opener that started it
// tells the learner of a handler that did not run.
int main(int argc, char** argv) {
    platform::keep_learner_environment();
    platform::keep_new_files_private();
    QApplication qt(argc, argv);
    const platform::ProgramParts parts;
    QApplication::setApplicationName(QStringLiteral("velmoria_qodl"));
    velmoria_qodl_open(QApplication::arguments().mid(1).join(u' '));
    return 0;
}

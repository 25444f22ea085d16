#include "download/urnelo/velmoria_qodl.h"

#include <QApplication>

// Windowless: the program only shows a message box when it refuses a link.
int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmoria_qodl"));
    return velmoria_qodl_open(QApplication::arguments().mid(1).join(u' ')) < 0 ? 1 : 0;
}

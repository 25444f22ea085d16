// Records an application folder as the value "Path" of the product's registry
// key, as the product's setup does, so that the programs the desktop starts
// (the link handler, the installer) find it:
//   record_install_folder <application folder>
#include "platform/core/install_folder.h"
#include "platform/core/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || !QFileInfo(arguments[1]).isDir()) {
        std::fprintf(stderr, "usage: record_install_folder <application folder>\n");
        return 2;
    }
    const QString folder = QDir(arguments[1]).absolutePath() + u'/';
    if (registry_write_string(product_registry_key, QStringLiteral("Path"), folder) != 1) {
        std::fprintf(stderr, "record_install_folder: cannot write %s\n",
                     qPrintable(registry_file()));
        return 1;
    }
    return 0;
}

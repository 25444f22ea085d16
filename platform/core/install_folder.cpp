#include "platform/core/install_folder.h"

#include "platform/core/registry.h"

const QString product_registry_key =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta");

QString install_folder() {
    QString path;
    if (registry_read(product_registry_key, QStringLiteral("Path"), path) != 1 || path.isEmpty())
        return {};
    return path.endsWith(u'/') ? path : path + u'/';
}

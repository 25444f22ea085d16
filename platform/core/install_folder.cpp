/*
 * Reads the recorded folder and adds the closing slash where it is missing, so "/opt/app" becomes
 * "/opt/app/".
 */
#include "platform/core/install_folder.h"

#include "platform/core/registry.h"

QString install_folder() {
    QString path;
    if (registry_read(product_registry_key, QStringLiteral("Path"), path) != 1 || path.isEmpty())
        return {};
    return path.endsWith(u'/') ? path : path + u'/';
}

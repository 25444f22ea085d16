/*
 * Queries the time zone on each call, before the key is compared without regard to letter case.
 */
#include "client/app/time_zone_id.h"

#include "platform/core/string_functions.h"
#include "platform/core/time_zone.h"

QString gettimezoneinfor(const QString& gid) {
    st_lptimezoneinformation information;
    gettimezoneinformation(information);
    if (gid.toLower() == u"id")
        return to_string(information.bias);
    return QStringLiteral("");
}

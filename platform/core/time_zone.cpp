/*
 * Builds the time-zone record from the C library's zone variables, which `tzset` must fill first.
 */
#include "platform/core/time_zone.h"

#include <ctime>

long gettimezoneinformation(st_lptimezoneinformation& information) {
    tzset();
    information = st_lptimezoneinformation{};
    // `timezone` counts seconds west of UTC: UTC+8 has -28800, which gives -480.
    information.bias = static_cast<int32_t>(timezone / 60);
    information.standardname = QString::fromLocal8Bit(tzname[0]);
    if (!daylight)
        return time_zone_id_unknown;
    information.daylightname = QString::fromLocal8Bit(tzname[1]);
    information.daylightbias = -60;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_isdst > 0 ? time_zone_id_daylight : time_zone_id_standard;
}

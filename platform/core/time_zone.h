#pragma once

#include <QString>
#include <cstdint>

struct sr_systemtime {
    int16_t wyear = 0, wmonth = 0, wdayofweek = 0, wday = 0;
    int16_t whour = 0, wminute = 0, wsecond = 0, wmilliseconds = 0;
};

// The system's time-zone record. `bias` is the minutes to add to local
// standard time to get UTC (UTC+8 gives -480).
struct st_lptimezoneinformation {
    int32_t bias = 0;
    QString standardname;
    sr_systemtime standarddate;
    int32_t standardbias = 0;
    QString daylightname;
    sr_systemtime daylightdate;
    int32_t daylightbias = 0;
};

enum TimeZoneId { time_zone_id_unknown = 0, time_zone_id_standard = 1, time_zone_id_daylight = 2 };

// Fills the record from the system time zone (TZ where set); returns whether
// daylight saving time is in force now.
long gettimezoneinformation(st_lptimezoneinformation& information);

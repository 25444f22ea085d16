/*
 * Formats an exact count of sixtieths with two decimals: 100 sixtieths give (10000 + 30) / 60 =
 * 167, shown as "1.67".
 */
#include "client/wordgame/game_points.h"

#include <cstdlib>

QString game_points::text() const {
    // Hundredths, rounded half away from zero.
    const long long hundredths =
        (std::llabs(sixtieths_) * 100 + sixtieths_per_point / 2) / sixtieths_per_point;
    const QString digits = QString::asprintf("%lld.%02lld", hundredths / 100, hundredths % 100);
    return sixtieths_ < 0 && hundredths != 0 ? QLatin1Char('-') + digits : digits;
}

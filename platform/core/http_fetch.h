#pragma once

#include <QString>

// The longest reply body QoReadUrlTxt takes, in bytes: 1 MiB.
constexpr long longest_url_text = 1024 * 1024;

// The outside HTTP library's text fetch: one blocking GET of `aurl` that
// gives up after `readtimerout` milliseconds (0 or less: no limit) and gives
// the reply body as text, or the empty text on any failure (no connection,
// time-out, an HTTP error status, an address that is not http or https, a
// body longer than longest_url_text).
// Cookies live only for the one call, and only when `allowcookies` is set.
// Safe to call from any thread; it never touches the event loop.
QString QoReadUrlTxt(const QString& aurl, long readtimerout, bool allowcookies);

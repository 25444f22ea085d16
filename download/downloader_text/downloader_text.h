#pragma once

#include <QString>

// The downloader's text functions: its interface language file, the edit
// that turns the state-name list into grid rows, and file name extensions
// (the installer uses the same getfileexp).

// The application folder, ending in "/", and the interface language file's
// name in its "language/" folder.
extern QString& curdir;
extern QString& cur_languageinifile;

// Sets cur_languageinifile from Morivanta.ini, "SYSTEM"/"LANGUAGE", or to
// "cn.ini" when the file, section or key is missing. The name is not checked
// to exist.
void recurlanguage();

// The value of key `c` in section `p` of the language file, read anew at
// every call; "" for a missing file, section or key.
QString getlanguagevalue(const QString& p, const QString& c);

// `str` with every occurrence of `ftxt` replaced by `rtxt`, searching again
// from the start after each replacement, so that occurrences a replacement
// forms with its neighbours go too. When `rtxt` itself holds `ftxt` (which
// would never end) the search goes on behind each replacement instead; an
// empty `ftxt` leaves the text as it is.
QString string_replace(const QString& str, const QString& ftxt, const QString& rtxt);

// From the last "." of the whole name (folders included) to the end, in the
// name's letter case; the whole name when it holds no dot.
QString getfileexp(const QString& filename);

// The whole file decoded as UTF-8, a byte-order mark dropped; "" when the
// file is missing or cannot be read.
QString filereadtxt2utf8(const QString& filename);

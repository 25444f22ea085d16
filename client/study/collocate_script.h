#pragma once

#include <QString>
#include <QStringList>

// The page settings script collocate.js of the page templates: one line per
// kind of exercise page, naming its background picture from the lesson's
// style.ini, each `var g_backimagefile_<key>="<value>";` ended by CR LF.

// The keys of section "CLIENT_BACKIMAGE", in the order of the lines.
const QStringList& collocate_keys();

// The script for a lesson folder and its style.ini. A value is the lesson
// folder followed by the key's value, or empty when that is empty; every
// backslash becomes a slash, and a quote or a line break in a value is
// escaped so that it stays inside its JavaScript string.
QString collocate_script(const QString& lessondir, const QString& style_ini);

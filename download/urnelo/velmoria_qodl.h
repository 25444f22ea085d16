#pragma once

#include <QString>

// The download-link handler's application object. The desktop starts the
// handler with one download link ("qodl:" and a download source line) as its
// command line, with or without the double quotes around it; the handler
// appends the source line to the download queue file of the user the line
// names, where the download library of that user's downloader picks it up.

// The download source line of a link; empty when `commandline` is no
// download link. The desktop hands the link on as an address, so the braces
// and bars of the line may arrive percent-encoded; they are decoded, nothing
// else is.
QString link_source_line(const QString& commandline);

// The open event. 1 when the line was queued; 0 for an empty command line,
// which is ignored; -1 when the link was refused or could not be queued, which
// a message box has told the learner.
int velmoria_qodl_open(const QString& commandline);

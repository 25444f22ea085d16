/*
 * Splits the downloader's command line at its tabs into a fixed set of seven fields, after taking
 * off outer blanks and keeping only the first line.
 */
#include "download/ferlask/command_line.h"

#include "platform/core/string_functions.h"

#include <QStringList>

namespace {

// Only blanks go, never the tabs that separate empty fields.
QString without_blanks(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == QLatin1Char(' '))
        ++first;
    while (end > first && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(first, end - first);
}

} // namespace

std::optional<DownloaderCommandLine> split_command_line(const QString& commandline) {
    QString line = without_blanks(commandline).section(QLatin1Char('\n'), 0, 0);
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.isEmpty())
        return std::nullopt;
    QStringList fields = line.split(QLatin1Char('\t'));
    // Padding keeps the indexes below in range: "u1\t\t5" splits into three fields and gains four
    // empty ones, while fields after the seventh are ignored.
    while (fields.size() < 7)
        fields.append(QString());
    return DownloaderCommandLine{fields[0], fields[1], to_long(fields[2]), fields[3],
                                 fields[4], fields[5], fields[6]};
}

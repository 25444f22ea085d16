/*
 * Fills the downloader's globals at its start: velmoriadown_open sets the hint corner, folder and
 * command line, and read_private_input the password and token.
 */
#include "download/ferlask/downloader_startup.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/ferlask_globals.h"
#include "platform/core/files.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/units.h"

#include <unistd.h>

namespace {

QByteArray input_line(std::FILE* input) {
    char line[512] = {};
    if (!std::fgets(line, sizeof line, input))
        return {};
    QByteArray text(line);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    return text;
}

} // namespace

void velmoriadown_open(const QString& commandline) {
    set_application_name(QStringLiteral("velmoriadown"));
    environment env;
    get_environment(env);
    // The 20 here is in pixels and comes off before the conversion; the 70 and 20 below are layout
    // units and come off after it.
    h = pixels_to_units(env.screenheight - 20, vertical_pixels_to_units);
    w = pixels_to_units(env.screenwidth, horizontal_pixels_to_units);
    cury = h - 70;
    w = w - 20;
    curdir = current_directory();
    set_application_icon(curdir + QStringLiteral("morivanta.ico"));
    gs_commandline = commandline;
}

void read_private_input(std::FILE* input) {
    if (isatty(fileno(input)))
        return;
    // Each call consumes one line, so the password must be read before the token; at the end of
    // the input the value is empty.
    ls_password = QString::fromUtf8(input_line(input));
    gs_messagetoken = input_line(input);
}

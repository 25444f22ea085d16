/*
 * Gives the client's windows small helpers for sounds, messages, links and placement, each passing
 * its work on to the platform layer. Sounds are looked for under the work folder's "sound", and
 * links and folders share one way into the shell.
 */
#include "client/app/desktop_services.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "platform/core/files.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/sound.h"
#include "platform/widgets/units.h"

void soundhint(const QString& sound_handle) {
    // The name matches in any case; other names do nothing.
    if (sound_handle.toLower() == u"recstart")
        sndplaysounda(getworkpath(QStringLiteral("sound")) + QStringLiteral("recstart.wav"),
                      snd_async);
}

// Unlike soundhint, checks for the file first, so a missing sound stays silent.
void soundplay(const QString& filename) {
    if (file_exists(getworkpath(QStringLiteral("sound")) + filename))
        sndplaysounda(getworkpath(QStringLiteral("sound")) + filename, snd_async);
}

void showmessage(const QString& download_str) {
    message_box(QStringLiteral("Velmoria"), download_str);
}

int of_openurl(const QString& url) {
    return shellexecute(0, QStringLiteral("open"), url, QStringLiteral(""), QStringLiteral(""), 1);
}

int openfolder(const QString& path) {
    return of_openurl(path);
}

void setwin_center(QWidget* owin) {
    if (!owin)
        platform::raise_runtime_error(QStringLiteral("Null object reference"));
    environment env;
    get_environment(env);
    const int iscreenh = pixels_to_units(env.screenheight, vertical_pixels_to_units);
    const int iscreenw = pixels_to_units(env.screenwidth, horizontal_pixels_to_units);
    UnitRect rect = unit_geometry(*owin);
    // The window goes to the right edge with 160 units left under it: height 2180 on a screen of
    // 3000 gives y 660. A window too large for the screen gets a negative position.
    rect.y = iscreenh - rect.height - 160;
    rect.x = iscreenw - rect.width;
    set_unit_position(*owin, rect.x, rect.y);
}

void language_to_message_boxes() {
    // The texts go by position: OK, Cancel, Yes, No. They are read now, so a change of language
    // needs another call.
    platform::set_message_button_texts(
        {getlanguagevalue("WINDOW", "pbtOk"), getlanguagevalue("WINDOW", "pbtCancel"),
         getlanguagevalue("WINDOW", "pbtYes"), getlanguagevalue("WINDOW", "pbtNo")});
}

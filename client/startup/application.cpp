/*
 * Brings the client from an empty process to its login window. create() gives the application its
 * name and icon; open() then checks the current folder, copies settings and registry values into
 * the globals that other parts read, settles the language and opens the login. The folder check
 * comes before anything is read, and the language before anything that shows text.
 */
#include "client/startup/application.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/time_zone_id.h"
#include "client/app/workpaths.h"
#include "client/login/w_login.h"
#include "client/mainwin/w_main.h"
#include "platform/core/files.h"
#include "platform/core/registry.h"
#include "platform/core/string_functions.h"
#include "platform/web/service_site.h"
#include "platform/widgets/application_folder.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/window.h"

#include <utility>

namespace {

// The service's base address: the setting may name its own scheme.
QString site_address(const QString& setting) {
    const bool has_scheme = setting.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                            setting.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    return (has_scheme ? QStringLiteral("") : QStringLiteral("http://")) + setting + u'/';
}

} // namespace

// The folder must end in a slash, because file names are appended to it directly.
morivanta_application::morivanta_application(QString program_folder)
    : program_folder_(std::move(program_folder)) {}

void morivanta_application::create() {
    set_application_name(QStringLiteral("morivanta"));
    set_application_icon(program_folder_ + QStringLiteral("morivanta.ico"));
}

bool morivanta_application::open(const QString& /*commandline*/) {
    // The browser's security zone is left as the user has it: nothing to set.

    // The current folder is the application folder: started anywhere else,
    // the client would write its settings and users there.
    if (!platform::is_application_folder(current_directory(), program_folder_)) {
        // Leaving here keeps the globals as they were, since no setting has been read yet.
        platform::say_not_application_folder(QStringLiteral("Morivanta"), current_directory(),
                                             program_folder_);
        return false;
    }
    g_currentdir = current_directory();

    // Text that is not a number, such as "four", gives 0.
    g_ch_length = to_long(getsysinivalue("OPTION", "Ch_length"));
    sound_speed = to_long(getsysinivalue("OPTION", "soundSpeed"));
    write_file = getsysinivalue("Resource", "writefile");
    movie_file = getsysinivalue("Resource", "Moviefile");
    dic_file = getsysinivalue("Resource", "dicfile");
    pinyin_file = getsysinivalue("Resource", "pinyinfile");
    message_resourcenone = getsysinivalue("message", "resourcenone");
    writezk_file = getsysinivalue("Resource", "writezkfile");
    moviezk_file = getsysinivalue("Resource", "moviezkfile");
    mouse_option = getsysinivalue("OPTION", "Mouse_default");
    g_webhttpaddr = site_address(getsysinivalue("UrlList", "mAddress"));
    // Only the main address is made known as the service's site; the second address below is kept
    // as text alone.
    platform::set_service_site(QUrl(g_webhttpaddr));
    g_webonlinehttpaddr = "http://" + getsysinivalue("UrlList", "mAddress2") + "/";
    g_curlanguageinifille = getsysinivalue("SYSTEM", "LANGUAGE");

    // setlanguage also stores its choice, so after a missing file the settings name cn.ini at the
    // next start.
    if (!file_exists(getworkpath("language") + g_curlanguageinifille))
        setlanguage("cn.ini");
    // Has to follow the fallback above, so that the message boxes get the language finally chosen.
    language_to_message_boxes();

    // A value missing from the registry does not stop the start-up.
    registry_read(g_velmoriaplatformregistrykey, "Version", g_currentversionid);
    registry_read(g_velmoriaplatformregistrykey, "Language", g_currentlanguagever);

    g_clienttimezoneid = gettimezoneinfor("id");

    // Set before the first login window opens, so the opener is already in place for whatever that
    // window runs.
    set_login_opener([] { return window_open<w_login>(); });
    window_open<w_login>();
    return true;
}

void morivanta_application::destroy() {}

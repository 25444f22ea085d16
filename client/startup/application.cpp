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
#include "platform/widgets/environment.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/window.h"

#include <QDir>
#include <utility>

namespace {

// The service's base address: the setting may name its own scheme.
QString site_address(const QString& setting) {
    const bool has_scheme = setting.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                            setting.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
    return (has_scheme ? QStringLiteral("") : QStringLiteral("http://")) + setting + u'/';
}

// Whether `folder` is the application folder: the program's own folder,
// holding the settings file that comes with the program. Any other folder,
// one that another account can write into included, would hand the client
// its settings, its service address and the programs it starts.
bool is_application_folder(const QString& folder, const QString& program_folder) {
    return same_directory(folder, program_folder) &&
           file_exists(folder + QStringLiteral("Morivanta.ini"));
}

// Said in both interface languages, since no language file can be read.
void say_not_application_folder(const QString& folder, const QString& program_folder) {
    message_box(
        QStringLiteral("Morivanta"),
        QStringLiteral("Morivanta cannot start in %1: it starts only in the folder it "
                       "is installed in, %2, with its settings file Morivanta.ini.\n\n"
                       "Morivanta 无法在 %1 中启动：它只能在安装它的文件夹 %2 "
                       "中启动，那里须有它的设置文件 Morivanta.ini。")
            .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(program_folder)),
        MessageIcon::StopSign);
}

} // namespace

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
    if (!is_application_folder(current_directory(), program_folder_)) {
        say_not_application_folder(current_directory(), program_folder_);
        return false;
    }
    g_currentdir = current_directory();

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
    platform::set_service_site(QUrl(g_webhttpaddr));
    g_webonlinehttpaddr = "http://" + getsysinivalue("UrlList", "mAddress2") + "/";
    g_curlanguageinifille = getsysinivalue("SYSTEM", "LANGUAGE");

    if (!file_exists(getworkpath("language") + g_curlanguageinifille))
        setlanguage("cn.ini");
    language_to_message_boxes();

    registry_read(g_velmoriaplatformregistrykey, "Version", g_currentversionid);
    registry_read(g_velmoriaplatformregistrykey, "Language", g_currentlanguagever);

    g_clienttimezoneid = gettimezoneinfor("id");

    set_login_opener([] { return window_open<w_login>(); });
    window_open<w_login>();
    return true;
}

void morivanta_application::destroy() {}

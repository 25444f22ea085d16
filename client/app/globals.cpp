#include "client/app/globals.h"

#include "platform/core/user_folder_names.h"

const QString g_corbelundregistrykey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\");
const QString g_velmoriaplatformregistrykey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta");
QString g_currentversionid;
QString g_currentlanguagever;
QString g_webhttpaddr;
QString g_webonlinehttpaddr;
QString g_currentdir;
QString g_curlanguageinifille;
sr_userinfo g_currentuser;
bool g_isonlinelogin;
const QString g_userfiilename = QString::fromLatin1(user_folder_names::settings_file);
std::int32_t g_downhandle;
const QString pb_newline = QStringLiteral("\r\n");
long g_ch_length;
long sound_speed;
QString mouse_option;
QString dic_file;
QString write_file;
QString movie_file;
const QString sound_file;
QString pinyin_file;
QString writezk_file;
QString moviezk_file;
QString message_resourcenone;
const QString g_pinyinfgfh = QStringLiteral("\r\n");
const long g_interfacebackcolor = 81 + 256 * 142 + 65536 * 220;
const long g_interfacebackcolor2 = 71 + 256 * 132 + 65536 * 210;
const long g_interfacebarcolor = 61 + 256 * 102 + 65536 * 180;
sr_logininfo g_onlineloginfo;
QString g_clienttimezoneid;
QDateTime g_systemtime;
long g_threadcount;

namespace {
struct StartValues {
    StartValues() { reset_globals(); }
} start_values;
} // namespace

void reset_globals() {
    g_currentversionid = QStringLiteral("2.1");
    g_currentlanguagever = QStringLiteral("cn");
    g_webhttpaddr.clear();
    g_webonlinehttpaddr.clear();
    g_currentdir.clear();
    g_curlanguageinifille.clear();
    g_currentuser = {};
    g_isonlinelogin = false;
    g_downhandle = 0;
    g_ch_length = 0;
    sound_speed = 0;
    mouse_option.clear();
    dic_file.clear();
    write_file.clear();
    movie_file.clear();
    pinyin_file.clear();
    writezk_file.clear();
    moviezk_file.clear();
    message_resourcenone.clear();
    g_onlineloginfo = {};
    g_clienttimezoneid = QStringLiteral("1");
    g_systemtime = QDateTime();
    g_threadcount = 0;
}

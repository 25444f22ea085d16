/*
 * Holds the client's shared state as references to heap objects plus some plain numbers, and gives
 * it its start values. The definitions run from top to bottom as the program starts, and
 * start_values at the end then calls reset_globals, which assigns through the references bound by
 * then. Later calls do the same, so the objects stay where they are and only their contents
 * change.
 */
#include "client/app/globals.h"

#include "platform/core/user_folder_names.h"

// Never destroyed, so that code still running as the program ends (a
// window's last event, a worker's post, a part's stop) never finds one gone
// after main. They hold plain values: nothing here has a stop to run.
const QString& g_corbelundregistrykey =
    *new QString(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\"));
const QString& g_velmoriaplatformregistrykey =
    *new QString(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta"));
QString& g_currentversionid = *new QString;
QString& g_currentlanguagever = *new QString;
QString& g_webhttpaddr = *new QString;
QString& g_webonlinehttpaddr = *new QString;
QString& g_currentdir = *new QString;
QString& g_curlanguageinifille = *new QString;
sr_userinfo& g_currentuser = *new sr_userinfo;
bool g_isonlinelogin;
const QString& g_userfiilename =
    *new QString(QString::fromLatin1(user_folder_names::settings_file));
std::int32_t g_downhandle;
const QString& pb_newline = *new QString(QStringLiteral("\r\n"));
long g_ch_length;
long sound_speed;
QString& mouse_option = *new QString;
QString& dic_file = *new QString;
QString& write_file = *new QString;
QString& movie_file = *new QString;
const QString& sound_file = *new QString;
QString& pinyin_file = *new QString;
QString& writezk_file = *new QString;
QString& moviezk_file = *new QString;
QString& message_resourcenone = *new QString;
const QString& g_pinyinfgfh = *new QString(QStringLiteral("\r\n"));
// Three parts of one byte each, the first lowest: 81 + 36352 + 14417920 = 14454353, or 0xDC8E51.
// The header's extern declaration gives these const numbers external linkage; without it they
// would be private to this file.
const long g_interfacebackcolor = 81 + 256 * 142 + 65536 * 220;
const long g_interfacebackcolor2 = 71 + 256 * 132 + 65536 * 210;
const long g_interfacebarcolor = 61 + 256 * 102 + 65536 * 180;
sr_logininfo& g_onlineloginfo = *new sr_logininfo;
QString& g_clienttimezoneid = *new QString;
QDateTime& g_systemtime = *new QDateTime;
long g_threadcount;

namespace {
struct StartValues {
    // Must stay below the definitions: higher up, the reset would assign through references not
    // yet bound.
    StartValues() { reset_globals(); }
} start_values;
} // namespace

// A new global that can change needs its line here too, or a value left by one test reaches the
// next.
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

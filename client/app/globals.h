#pragma once

#include "client/app/records.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// The client's globals, shared by every window by name.

extern const QString& g_corbelundregistrykey;
extern const QString& g_velmoriaplatformregistrykey;
extern QString& g_currentversionid;
extern QString& g_currentlanguagever;
extern QString& g_webhttpaddr;
extern QString& g_webonlinehttpaddr;
extern QString& g_currentdir;
extern QString& g_curlanguageinifille;
extern sr_userinfo& g_currentuser;
extern bool g_isonlinelogin;
extern const QString& g_userfiilename;
extern std::int32_t g_downhandle; // the downloader's window, 0 when none is known
extern const QString& pb_newline;
extern long g_ch_length;
extern long sound_speed;
extern QString& mouse_option;
extern QString& dic_file;
extern QString& write_file;
extern QString& movie_file;
extern const QString& sound_file;
extern QString& pinyin_file;
extern QString& writezk_file;
extern QString& moviezk_file;
extern QString& message_resourcenone;
extern const QString& g_pinyinfgfh;
extern const long g_interfacebackcolor;
extern const long g_interfacebackcolor2;
extern const long g_interfacebarcolor;
extern sr_logininfo& g_onlineloginfo;
extern QString& g_clienttimezoneid;
extern QDateTime& g_systemtime;
extern long g_threadcount;

// Puts every global back to its value at program start (tests start afresh).
void reset_globals();

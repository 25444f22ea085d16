#include "updater/update_globals.h"

QString g_currentdir;
QString g_downurl;
QString g_maintitle = QStringLiteral("Morivanta Update");
QString g_curlanguageini;

#include "updater/update_globals.h"

// Never destroyed, so that code still running as the program ends (a
// window's last event, a worker's post, a part's stop) never finds one gone
// after main. They hold plain values: nothing here has a stop to run.
QString& g_currentdir = *new QString;
QString& g_downurl = *new QString;
QString& g_maintitle = *new QString(QStringLiteral("Morivanta Update"));
QString& g_curlanguageini = *new QString;

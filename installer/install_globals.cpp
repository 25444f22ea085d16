#include "installer/install_globals.h"

QString g_appdir;
QString g_selectuser;
QString g_selectuserdir;

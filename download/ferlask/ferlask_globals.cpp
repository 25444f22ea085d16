#include "download/ferlask/ferlask_globals.h"

QString gs_commandline;
QByteArray gs_messagetoken;
long w = 0;
long h = 0;
long cury = 0;
WindowHandle li_hand = 0;
QString ls_password;
QString ls_downpath;
QString ls_outpath;
QString ls_srcpath;
QString srcpath;
QString client_verid;
QSet<QString> not_installed;

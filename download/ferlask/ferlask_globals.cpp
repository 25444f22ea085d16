#include "download/ferlask/ferlask_globals.h"

// Never destroyed, so that code still running as the program ends (a
// window's last event, a worker's post, a part's stop) never finds one gone
// after main. They hold plain values: nothing here has a stop to run.
QString& gs_commandline = *new QString;
QByteArray& gs_messagetoken = *new QByteArray;
long w = 0;
long h = 0;
long cury = 0;
WindowHandle li_hand = 0;
QString& ls_password = *new QString;
QString& ls_downpath = *new QString;
QString& ls_outpath = *new QString;
QString& ls_srcpath = *new QString;
QString& srcpath = *new QString;
QString& client_verid = *new QString;
QSet<QString>& not_installed = *new QSet<QString>;

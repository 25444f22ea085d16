#pragma once

#include "speech/vocalith.h"

#include <QString>

// The speech library's functions as the client declares them. Each is looked
// up when first called, so the client runs without the library; a call into a
// missing library raises a runtime error in the calling script. A text
// argument passed by reference is a buffer: the caller fills it with blanks,
// and the library writes at most that many characters into it.

int speaktext(const QString& s);
int converttexttowav(const QString& sfname, const QString& txt);
int bindcallevent(long handle);
int speakstop();
int speakpinyin(const QString& ts);
int ns_speaktext(const QString& ts);
int ns_speakpinyin(const QString& ts);
int getlibcount();
int getlibname(unsigned lid, QString& rlname);
int getlibinfo(unsigned lid, whcfhead& rinfo);
int getlibfilename(unsigned lid, QString& rlname);
int setlib(const QString& rlname);
int getcurrentlib(QString& rlname);

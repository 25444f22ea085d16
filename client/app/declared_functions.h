#pragma once

#include "speech/vocalith.h"

#include <QString>

// The speech library's functions as the client declares them. Each is looked
// up when first called, so the client runs without the library; a call into a
// missing library raises a runtime error in the calling script. A text
// argument passed by reference is a buffer: the caller fills it with blanks,
// and it comes back holding what the library wrote into it. Library numbers
// are 16-bit, as the client declares them.

int speaktext(const QString& s);
int converttexttowav(const QString& sfname, const QString& txt);
int bindcallevent(int32_t handle);
int speakstop();
int speakpinyin(const QString& ts);
int ns_speaktext(const QString& ts);
int ns_speakpinyin(const QString& ts);
int getlibcount();
int getlibname(uint16_t lid, QString& rlname);
int getlibinfo(uint16_t lid, whcfhead& rinfo);
int getlibfilename(uint16_t lid, QString& rlname);
int setlib(const QString& rlname);
int getcurrentlib(QString& rlname);

#pragma once

#include <QString>

// The users who have logged in on this machine, each with a folder of their
// own under the users folder, and whether the current login is online.

bool isuserexists(const QString& userid);
// The path of `filename` in the user's folder; builds the path only.
QString getuserfileaddr(const QString& mid, const QString& filename);
// Makes the user's folder and writes the id and password digests into the
// user's settings file. `mpass` is the enciphered password.
int createlocaluser(const QString& mid, const QString& mpass, int memo);
void setonlinestate(bool _st);
bool getonlinestate();

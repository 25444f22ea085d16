#pragma once

#include <QString>

class QWidget;

// Sounds, messages, links and window placement for the client's windows.
void soundhint(const QString& sound_handle);
void soundplay(const QString& filename);
void showmessage(const QString& download_str);
int of_openurl(const QString& url);
int openfolder(const QString& path);
void setwin_center(QWidget* owin);

#pragma once

#include <QString>

class QWidget;

// Sounds, messages, links and window placement for the client's windows.
void soundhint(const QString& sound_handle);
void soundplay(const QString& filename);
void showmessage(const QString& download_str);
// Gives the message boxes' buttons the texts of the interface language.
void language_to_message_boxes();
// The shell's result: only web and mail addresses and existing files and
// folders are opened (see shellexecute).
int of_openurl(const QString& url);
int openfolder(const QString& path);
void setwin_center(QWidget* owin);

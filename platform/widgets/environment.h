#pragma once

#include <QString>

// The runtime's environment record: what the client asks of the machine.
struct environment {
    int screenwidth = 0;  // pixels
    int screenheight = 0; // pixels
};

// 1 when the record was filled, -1 when there is no screen.
int get_environment(environment& env);

void set_application_name(const QString& name);

// Makes the images of an icon file, every size it holds, the icon of every
// window of the program that has none of its own: 1, or -1 when the file
// holds no image (the windows keep the desktop's default).
int set_application_icon(const QString& icon_file);

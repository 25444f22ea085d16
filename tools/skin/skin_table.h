#pragma once

#include "tools/skin/looks.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <vector>

// One drawn file of the application folder, named relative to it: a picture
// of one size and a look, an icon group with an image of the look for each
// size, or a text.
struct SkinFile {
    QString name;
    std::vector<QSize> sizes;
    Look look;
    QByteArray text;
};

// Every file of the skin folder, and the program's icon, from one table.
std::vector<SkinFile> skin_table();

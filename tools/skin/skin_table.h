#pragma once

#include "tools/skin/looks.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <vector>

// One file of the skin folder: a picture of a size and a look, or a text.
struct SkinFile {
    QString name;
    QSize size;
    Look look;
    QByteArray text;
};

// Every file of the skin, from one table.
std::vector<SkinFile> skin_table();

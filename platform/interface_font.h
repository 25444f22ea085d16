#pragma once

#include <QFont>

// The font of the windows' texts: Tahoma, and for the characters it lacks a
// font that has the Chinese ones. A size of 0 or less keeps the default size.
QFont interface_font(int point_size = 0);

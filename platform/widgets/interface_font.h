#pragma once

#include <QFont>

// The font of the windows' texts: Tahoma, and for the characters it lacks a
// font with every pinyin vowel, then one with the Chinese characters. A size
// of 0 or less keeps the default size.
QFont interface_font(int point_size = 0);

#pragma once

#include <QString>

class QWidget;

// Gives the widget the pointer shape the runtime names ("HyperLink!" is the
// pointing hand, "SizeNWSE!" the diagonal resize), or the pointer a picture
// file draws, its hot spot at the picture's bottom-left corner, where a pen's
// tip is. An unknown name, or a file that is no picture, gives the arrow.
void set_pointer(QWidget& widget, const QString& name);

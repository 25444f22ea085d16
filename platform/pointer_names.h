#pragma once

#include <QString>

class QWidget;

// Gives the widget the pointer shape the runtime names ("HyperLink!" is the
// pointing hand, "SizeNWSE!" the diagonal resize); an unknown name gives the
// arrow.
void set_pointer(QWidget& widget, const QString& name);

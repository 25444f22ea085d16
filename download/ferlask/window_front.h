#pragma once

class QWidget;

// Keeps a window above all others (`isfront`) or only brings it to the top.
// Call it before the window is shown: changing the flag of a shown window
// hides it. Always 1.
int setwindowfront(QWidget& window, bool isfront);

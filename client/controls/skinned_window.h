#pragma once

#include "platform/mouse_message.h"

class QWidget;

// What the borderless skinned windows (login, main, study, players) share: in the normal
// state only the client area shows, with square corners, so the native
// caption and border lie outside; a press on the upper band of the
// background drags the window.

// Keeps the window clipped to its client area plus one pixel right and
// below from now on; minimised or maximised it has no region.
void keep_to_client_area(QWidget& window);

// The band of the background, in layout units from the client area's top,
// that drags the window.
constexpr int drag_band_height = 150;
bool in_drag_band(const platform::MouseMessage& message);

// The bottom-right square of 50 x 50 units of a client area of w x h that
// sizes the window.
bool in_resize_corner(int w, int h, int xpos, int ypos);

// Drags the window when the press lies in the band and the window is not
// maximised; true when it did.
bool drag_by_band(QWidget& window, const platform::MouseMessage& message);

// Maximises a window in the normal state, and restores a maximised one.
void toggle_maximised(QWidget& window);

// A press on a window that can also be sized: in the normal state the band
// drags it and the corner sizes it, both in one press when a small window
// puts the press in both.
void move_or_size_by_press(QWidget& window, const platform::MouseMessage& message);

// Over the corner of a window in the normal state the pointer becomes the
// sizing pointer, elsewhere the arrow again. `shown` is the window's pointer
// name, kept so the arrow is set only when the pointer was changed.
void point_at_resize_corner(QWidget& window, const platform::MouseMessage& message, QString& shown);

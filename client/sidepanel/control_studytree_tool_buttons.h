#pragma once

#include "client/controls/control_button.h"

// The look the small tools and testing groups give their buttons: the
// caption near the left edge, shifting right while the button is held.
inline control_button_variables tool_caption(const char* text) {
    return {.button_text = QString::fromUtf8(text), .mouse_downx = 16, .mouse_upx = 10};
}

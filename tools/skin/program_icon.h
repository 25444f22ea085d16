#pragma once

#include "tools/skin/looks.h"

// The program's icon: a speech bubble in the skin's blue with the character
// for "Chinese" on it, drawn to fit any square image; what lies outside the
// bubble is left as it is, so the ground shows through.
Look program_icon();

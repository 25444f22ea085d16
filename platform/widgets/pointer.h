#pragma once

// Mouse pointer shapes by the runtime's numbers; a shape set by a script lasts
// until the script ends (see run_script).
enum class PointerShape { Arrow = 1, HourGlass = 8 };

void set_pointer_shape(PointerShape shape);
PointerShape current_pointer_shape();

namespace platform {
// Puts the arrow back; the event boundary calls it when a script ends.
void restore_pointer_shape();
} // namespace platform

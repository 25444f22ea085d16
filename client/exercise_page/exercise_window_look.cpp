/*
 * Fills an exercise window's background with the system's button face colour.
 */
#include "client/exercise_page/exercise_window_look.h"

#include "platform/widgets/runtime_color.h"

#include <QWidget>

void paint_exercise_ground(QWidget& window) {
    set_background_color(window, button_face_color);
}

/*
 * Gives a window the button face as its ground through its palette.
 */
#include "client/exercises/exercise_window_look.h"

#include "platform/runtime_color.h"

#include <QPalette>
#include <QWidget>

void paint_exercise_ground(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, runtime_color(button_face_color));
    window.setPalette(palette);
    // Without this, a child widget leaves its Window colour unpainted.
    window.setAutoFillBackground(true);
}

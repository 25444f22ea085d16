#pragma once

class QWidget;

// The ground every exercise window paints under its frame: the system's
// button face.
void paint_exercise_ground(QWidget& window);

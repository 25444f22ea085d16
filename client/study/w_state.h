#pragma once

#include "platform/window.h"

class QLabel;

// The lesson loading window: a small notice, white on the skin blue, that
// stays on the screen while the study window opens a lesson.
class w_state : public platform::Window {
    Q_OBJECT
  public:
    explicit w_state(QWidget* parent = nullptr);

    QLabel* const st_1; // "Lesson loading..."

  protected:
    void open() override;
};

#pragma once

#include "platform/widgets/window.h"

class QLabel;

// The lesson loading window: a small notice in a plain border, white on
// the skin blue and centred on the screen, that stays while the study
// window opens a lesson.
class w_state : public platform::Window {
    Q_OBJECT
  public:
    explicit w_state(QWidget* parent = nullptr);

    QLabel* const st_1; // "Lesson loading..."

  protected:
    void open() override;
    void paintEvent(QPaintEvent* event) override;
};

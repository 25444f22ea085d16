#pragma once

#include "platform/widgets/picture_control.h"

// A title strip of two skin pictures: a left part of fixed width and a right
// part that takes the rest of the strip.
class uo_title : public platform::Control {
    Q_OBJECT
  public:
    explicit uo_title(QWidget* parent);

    void of_resize();
    void interfacechanged();

    platform::PictureControl* const p_1;
    platform::PictureControl* const p_2;

  signals:
    // Declared for the hosts; the strip has no script of its own.
    void mousemove();

  protected:
    void mouse_move_message(const platform::MouseMessage&) override { emit mousemove(); }
    void size_message() override { of_resize(); }
};

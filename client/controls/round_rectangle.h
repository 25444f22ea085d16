#pragma once

#include "platform/widgets/control.h"
#include "platform/widgets/runtime_color.h"

// The runtime's round rectangle drawing object: an outline of a given
// thickness with rounded corners, filled with a colour. It takes no mouse.
class round_rectangle : public platform::Control {
    Q_OBJECT
  public:
    // Thickness and corner sizes in layout units.
    round_rectangle(QWidget* parent, int thickness, int corner_width, int corner_height);

    long linecolor() const { return linecolor_; }
    void set_linecolor(long color);
    long fillcolor() const { return fillcolor_; }
    void set_fillcolor(long color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const int thickness_;
    const int corner_width_;
    const int corner_height_;
    long linecolor_ = 0;
    long fillcolor_ = white_color;
};

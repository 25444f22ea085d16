#pragma once

#include "platform/widgets/control.h"

// An etched horizontal rule: a grey line with a white one a pixel below it,
// both as long as the control is wide.
class uo_line : public platform::Control {
    Q_OBJECT
  public:
    explicit uo_line(QWidget* parent);

    void of_resize();
    // Where the lines end, in layout units.
    int line_end() const { return m_end; }

  protected:
    void size_message() override { of_resize(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_end = 0;
};

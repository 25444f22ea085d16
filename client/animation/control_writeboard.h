#pragma once

#include "platform/widgets/control.h"

#include <QImage>
#include <QLine>
#include <QPen>

// The practice grid of a board of w x h layout units: the frame and two
// dotted diagonals, a vertical and a horizontal centre line, in units from
// the board's top-left corner.
struct writeboard_grid {
    UnitRect r_1;
    QLine ln_1; // top-left to bottom-right
    QLine ln_2; // top-right to bottom-left
    QLine ln_3; // vertical centre
    QLine ln_4; // horizontal centre
};
writeboard_grid lay_out_writeboard(int w, int h);

// The writing board: the learner draws with the mouse over the practice
// grid. While the left button is held every move draws a straight line from
// the last point to the pointer with the board's pen; a press only moves the
// last point. The strokes live in an image of the board's own over the grid,
// so covering the board keeps them; clearing or resizing wipes them.
class control_writeboard : public platform::Control {
    Q_OBJECT
  public:
    explicit control_writeboard(QWidget* parent);

    // The pen for every later line: `psize` pixels wide with round ends, or a
    // one-pixel dashed line at widths below 2; colour red + 256 * green +
    // 65536 * blue. 1.
    int setpen(int psize, long pcolor);
    int setlinecolor(unsigned long _color);
    int setlinesize(int _size);
    // Wipes the strokes; the pen stays. 1.
    int clear();
    void rsize();

    const writeboard_grid& grid() const { return grid_; }
    const QImage& strokes() const { return strokes_; }

    long p_size = 10;
    long p_color = 0;

  protected:
    void left_button_down_message(const platform::MouseMessage& message) override;
    void mouse_move_message(const platform::MouseMessage& message) override;
    void size_message() override { rsize(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint to_pixels(const platform::MouseMessage& message) const;

    writeboard_grid grid_;
    QImage strokes_;
    QPen pen_;
    QPoint current_; // where the next line starts, in pixels
};

#pragma once

#include "client/wordgame/game_grid.h"
#include "client/wordgame/game_round.h"
#include "client/wordgame/grid_text.h"
#include "platform/widgets/picture_control.h"

#include <array>

// The arm of the game's hand: a line from its fixed end (x2, y2) to the end
// (x1, y1) that follows the hand, drawn over the whole grid.
class grid_line : public platform::Control {
    Q_OBJECT
  public:
    grid_line(QWidget* parent, QPoint end1, QPoint end2);

    QPoint end1() const { return end1_; }
    void set_end1(QPoint units);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPoint end1_;
    const QPoint end2_;
};

// The game's board grid: the question on show with its prompt, five
// candidate columns and the speaker, the answer box, and the hand on its
// arm over its home marker. It holds at most one row, the question on show;
// without a row it shows nothing.
class dw_nwgame : public game_grid {
    Q_OBJECT
  public:
    explicit dw_nwgame(QWidget* parent);

    long rowcount() const { return has_row_ ? 1 : 0; }
    void reset();
    void insertrow();
    // Copies a question into the row (there must be one).
    void set_row(const game_question& question);
    const game_question& row() const { return row_; }

    platform::PictureControl* const p_1;  // the background
    platform::PictureControl* const rr_5; // the answer box
    grid_line* const c_x;                 // the arm
    platform::PictureControl* const c_y;  // the hand
    platform::PictureControl* const p_sound;
    grid_text* const m_tu;
    // The candidate columns m_a to m_e.
    std::array<grid_text*, 5> candidates;
    // The hand's home marker, never shown.
    static constexpr UnitRect c_b{2043, 1300, 82, 72};

  private:
    void show_row(bool shown);

    bool has_row_ = false;
    game_question row_;
};

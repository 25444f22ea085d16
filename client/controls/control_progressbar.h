#pragma once

#include "platform/control.h"
#include "platform/runtime_color.h"

struct control_progressbar_variables {
    int m_minposition = 0;
    bool ismouseselect = true;
};

// The slider: a track line and a round-cornered thumb. A press or a drag
// puts the thumb under the pointer and raises `event_position`; setting the
// position from code raises nothing.
class control_progressbar : public platform::Control, public control_progressbar_variables {
    Q_OBJECT
  public:
    struct line {
        int beginx = 0;
        int beginy = 28;
        int endx = 251;
        int endy = 28;
    };
    struct round_rectangle {
        int x = 0;
        int y = 4;
        int width = 32;
        int height = 52;
    };

    explicit control_progressbar(QWidget* parent, control_progressbar_variables presets = {});

    void of_resize();
    int setposition(long pos);
    int setmaxposition(long maxpos);
    long getposition() const { return m_position + m_minposition; }
    // The line colour of both the track `ln_1` and the thumb `r_mov`.
    void set_linecolor(long color);

    void mousemove(const platform::MouseMessage& message);
    void mousedown();
    void mouseup();

    const line& ln_1() const { return ln_1_; }
    const round_rectangle& r_mov() const { return r_mov_; }
    int m_movw_value() const { return m_movw; }

  signals:
    void event_position();

  protected:
    void automove();
    void pointer_step();

    void mouse_move_message(const platform::MouseMessage& message) override { mousemove(message); }
    void left_button_down_message(const platform::MouseMessage&) override { mousedown(); }
    void left_button_up_message(const platform::MouseMessage&) override { mouseup(); }
    void size_message() override { of_resize(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    line ln_1_;
    round_rectangle r_mov_;
    long m_position = 0;
    long m_maxposition = 0;
    int m_movx = 0;
    int m_movw = 0;
    int m_temp = 0;
    long track_color_ = rgb_color(160, 160, 164);
    long thumb_color_ = window_text_color;
};

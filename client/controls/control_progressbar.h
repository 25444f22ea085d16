#pragma once

#include "platform/widgets/control.h"
#include "platform/widgets/runtime_color.h"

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
        long linecolor = rgb_color(160, 160, 164);
    };
    struct round_rectangle {
        int x = 0;
        int y = 4;
        int width = 32;
        int height = 52;
        long linecolor = window_text_color;
        long fillcolor = window_background_color;
    };

    explicit control_progressbar(QWidget* parent, control_progressbar_variables presets = {});

    void of_resize();
    int setposition(long pos);
    int setmaxposition(long maxpos);
    long getposition() const { return m_position + m_minposition; }
    // The host's colours of the track line and of the thumb's outline and fill.
    void set_colors(long track, long thumb_line, long thumb_fill);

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
};

#pragma once

#include "platform/widgets/units.h"
#include "platform/widgets/window.h"

class QComboBox;
class control_interface;
class control_picbutton;
class control_writeboard;

// The writing pad: a small borderless window in which the learner writes
// on the board with the mouse, chooses the pen's colour and width and wipes
// the board. The pen is the learner's own: read from the user's settings
// when the pad opens, written back whenever it closes. The top band drags
// the pad.
class w_write : public platform::Window {
    Q_OBJECT
  public:
    w_write();

    void languagechanged();
    void interfacechanged();

    // Declared from the bottom of the stacking order up.
    control_interface* const uo_2; // the frame
    control_writeboard* const uo_1;
    QComboBox* const ddplb_1;      // pen width
    control_picbutton* const pb_1; // colour
    control_picbutton* const pb_2; // clear
    control_picbutton* const p_close;

  protected:
    void open() override;
    bool closequery() override;
    void mousedown(const platform::MouseMessage& message) override;
    void mousemove(const platform::MouseMessage& message) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void pb_1_clicked();
    void ddplb_1_selectionchanged();
    void show_width(long linesize);
};

// The pad's close button, board and frame for a client area of w x h.
struct write_layout {
    UnitRect p_close;
    UnitRect uo_1;
    UnitRect uo_2;
};
write_layout lay_out_write_pad(int w, int h);

// The first custom colour the colour dialog offers for the pen colour: the
// red part of the pen with green 200.
long write_custom_color(long pen_color);

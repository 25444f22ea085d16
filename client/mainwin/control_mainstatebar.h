#pragma once

#include "platform/widgets/control.h"

namespace platform {
class StaticText;
}

// The main window's status bar: a framed strip with one line of white text
// that tells how the learner logged in and who it is. The main window sets
// its text, place and colours.
class control_mainstatebar : public platform::Control {
    Q_OBJECT
  public:
    explicit control_mainstatebar(QWidget* parent);

    // The fill behind the frame and the text; returns 1.
    int setbackcolor(long bgcolor);
    // The frame's outline; returns 1.
    int setbarcolor(long mcolor);
    long barcolor() const { return m_barcolor; }

    platform::StaticText* const st_1;

  protected:
    void size_message() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    long m_barcolor;
};

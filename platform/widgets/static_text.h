#pragma once

#include "platform/widgets/control.h"

namespace platform {

// The runtime's static text: one line from the left edge, centred between
// top and bottom, in its text colour (the window-text colour unless set)
// whether enabled or not.
class StaticText : public Control {
    Q_OBJECT
  public:
    explicit StaticText(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void set_text(const QString& text);
    long textcolor() const { return textcolor_; }
    void set_textcolor(long color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    long textcolor_;
};

} // namespace platform

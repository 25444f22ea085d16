#pragma once

#include "platform/widgets/picture_control.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"

struct control_checkbox_variables {
    bool m_checked = true;
    QString m_text = QStringLiteral("none");
};

// The check box: a check picture from the skin and a label. A click anywhere
// on it turns the state over before the host's `click` runs.
class control_checkbox : public platform::Control, public control_checkbox_variables {
    Q_OBJECT
  public:
    // The host's backcolor is applied before the constructor runs.
    control_checkbox(QWidget* parent, control_checkbox_variables presets = {},
                     long backcolor = button_face_color);

    void resize();
    int setbackcolor(long _color);
    int settext(const QString& _txt);
    // Raises no event.
    int setstate(bool _state);

    platform::StaticText* const st_1;
    platform::PictureControl* const p_1;

  signals:
    // Raised by a click, after the state has turned over.
    void click();

  protected:
    void click_message() override;
    void size_message() override { resize(); }

  private:
    void show_label();
};

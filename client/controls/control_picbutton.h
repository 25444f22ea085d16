#pragma once

#include "platform/widgets/picture_control.h"
#include "platform/widgets/units.h"

#include <QPointer>

struct control_picbutton_variables {
    QString m_buttonpic = QStringLiteral("none");
    QString m_curstate = QStringLiteral("Up");
    QString m_soundfiletitle = QStringLiteral("PicButton");
    QString m_picfileex = QStringLiteral(".jpg");
    bool m_ismovefocus = false;
};

// The picture button: shows its up, down or move picture from the skin. What
// a click does is the host's, through `clicked`.
class control_picbutton : public platform::PictureControl, public control_picbutton_variables {
    Q_OBJECT
  public:
    explicit control_picbutton(QWidget* parent, control_picbutton_variables presets = {});

    int interfacechanged();
    int setbuttonstate(const QString& state);
    int playsound(const QString& event_name);

    void mousemove();
    void ldown();
    void lup();

  signals:
    // The picture control's own click, which the hosts script.
    void clicked();

  protected:
    void mouse_move_message(const platform::MouseMessage&) override { mousemove(); }
    void left_button_down_message(const platform::MouseMessage&) override { ldown(); }
    void left_button_up_message(const platform::MouseMessage&) override { lup(); }
    void click_message() override { emit clicked(); }

  private:
    void show_picture(const QString& suffix);
};

// A button of the skin's ".bmp" pictures that shows its hover picture, placed
// at `place`: the kind every skinned window's frame and tools use.
control_picbutton* skin_picbutton(QWidget* parent, const QString& picture, const UnitRect& place);

// A minimise, maximise or close picture ("stdymin", "stdymax", "stdyclose")
// of a pop-up window's top right corner, named after its picture.
control_picbutton* caption_picbutton(QWidget* window, const QString& picture);
// Lines the three up from the right of a client area `width` units wide.
void place_caption_picbuttons(control_picbutton* close, control_picbutton* max,
                              control_picbutton* min, int width);

// The picture button that has the hover, if any.
extern QPointer<control_picbutton>& mg_conpbt_focusmove;

void con_clear_picbutton_movefocus();

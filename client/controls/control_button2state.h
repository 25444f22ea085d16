#pragma once

#include "client/controls/control_button.h"
#include "client/controls/dw_button2state.h"
#include "platform/widgets/runtime_color.h"

struct control_button2state_variables {
    QString button_icofile = QStringLiteral("stdy_toolsico1.gif");
    bool button_state = true;
    long m_textcolor = rgb_color(244, 244, 244);
};

// The grid-drawn button with an icon and two sets of faces: every release
// over it turns `button_state` over, before the host's `mouseup` runs.
class control_button2state : public control_button, public control_button2state_variables {
    Q_OBJECT
  public:
    control_button2state(QWidget* parent, control_button_variables presets = {},
                         control_button2state_variables presets2 = {});

    void setpic(const QString& eventname) override;
    int settxtcolor(long m_c);

    dw_button2state* dw_but() const {
        return static_cast<dw_button2state*>(control_button::dw_but());
    }

  protected:
    void prepare_grid() override;
    void on_mouseup() override;
    bool take_hover() override;
    void drop_hover_if_recorded() override;
};

// The two-state button that has the hover, if any; apart from the
// grid-drawn buttons' record.
extern QPointer<control_button2state>& mg_conbut2state_focusmove;

void con_clear_button2state_movefocus();

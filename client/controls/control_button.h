#pragma once

#include "client/controls/dw_button.h"
#include "platform/widgets/control.h"

#include <QPointer>

struct control_button_variables {
    QString button_facehadle = QStringLiteral("jsbybut");
    QString button_text = QStringLiteral("拼音转换");
    bool button_enabled = true;
    bool ismovefocus = true;
    int mouse_downx = 116;
    int mouse_downy = 18;
    int mouse_upx = 110;
    int mouse_upy = 14;
};

// The grid-drawn push button: a face picture per look ("up", "move", "down",
// "abate") under a caption that shifts when the button is down. A click is
// the host's, through `mouseup`.
class control_button : public platform::Control, public control_button_variables {
    Q_OBJECT
  public:
    explicit control_button(QWidget* parent, control_button_variables presets = {});

    void setstate(const QString& str_state);
    virtual void setpic(const QString& eventname);
    void settext(const QString& txt);
    void of_resize();
    int setenabled(bool bled);

    void mousemove();
    void mousedown();

    dw_button* dw_but() const { return dw_but_; }

  signals:
    // Raised by a release over the button, after its own release handling.
    void mouseup();

  protected:
    // For a derived button, which runs its own constructor.
    control_button(QWidget* parent, control_button_variables presets, dw_button* grid);
    void constructor();
    // Fills the grid between the row's insertion and the caption.
    virtual void prepare_grid() {}

    // The control's own script of the release.
    virtual void on_mouseup();
    // The hover record of the button's class.
    virtual bool take_hover();
    virtual void drop_hover_if_recorded();

    void mouse_move_message(const platform::MouseMessage&) override { mousemove(); }
    void left_button_down_message(const platform::MouseMessage&) override { mousedown(); }
    void left_button_up_message(const platform::MouseMessage&) override;
    void size_message() override { of_resize(); }

  private:
    dw_button* const dw_but_;
};

// The grid-drawn button that has the hover, if any.
extern QPointer<control_button>& mg_conbut_focusmove;

void con_clear_button_movefocus();

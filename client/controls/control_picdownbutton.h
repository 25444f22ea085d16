#pragma once

#include "platform/widgets/picture_control.h"

#include <QPointer>

struct control_picdownbutton_variables {
    QString m_pichandle = QStringLiteral("about");
    QString m_picfileexp = QStringLiteral(".bmp");
};

// A tab that stays held: "up", "down" (pressed) or "action" (selected); one
// tab of the class is selected at a time.
class control_picdownbutton : public platform::PictureControl,
                              public control_picdownbutton_variables {
    Q_OBJECT
  public:
    explicit control_picdownbutton(QWidget* parent, control_picdownbutton_variables presets = {});

    // The selected tab, shared by the class.
    static QPointer<control_picdownbutton>& mg_condownpbt_focusmove;

    int setstate(const QString& strstate);
    int setpicstate(const QString& eventname);

    void mousedown();

  signals:
    // Raised after the tab's own release handling has selected it.
    void mouseup();

  protected:
    void left_button_down_message(const platform::MouseMessage&) override { mousedown(); }
    void left_button_up_message(const platform::MouseMessage&) override;
};

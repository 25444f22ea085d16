#pragma once

#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/study/control_studytree_sidepage.h"
#include "platform/picture_control.h"

// Follow read's page on the study side panel: the exercise's picture, three
// switches that show or hide the pinyin, the Chinese text and the
// translation of the follow-read page at once, and the way back to the
// lesson, which closes the follow-read window. Each showing puts all three
// switches on again.
class control_studytree_followread : public control_studytree_sidepage {
    Q_OBJECT
  public:
    explicit control_studytree_followread(QWidget* parent);

    void languagechanged() override;
    void interfacechanged() override;
    void of_reset() override;

    platform::PictureControl* const p_log;
    control_checkbox* const uo_1; // pinyin shown
    control_checkbox* const uo_2; // Chinese text shown
    control_checkbox* const uo_3; // translation shown
    control_picbutton* const p_1; // back to the lesson

  protected:
    void mouse_move_message(const platform::MouseMessage&) override;
};

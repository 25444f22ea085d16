#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_progressbar.h"
#include "client/controls/round_rectangle.h"
#include "client/sidepanel/control_studytree_sidepage.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/static_text.h"

class QComboBox;

// The word game's page on the study side panel: the test type, the
// difficulty (candidates a question), the pinyin hint and the game sounds,
// the button that starts a new round and the way back to the study page.
// It reaches the game only while the game window is open: the switches at
// once, type and difficulty with the next round it starts.
class control_studytree_nwgame : public control_studytree_sidepage {
    Q_OBJECT
  public:
    explicit control_studytree_nwgame(QWidget* parent);

    void languagechanged() override;
    void interfacechanged() override;
    void of_reset() override;

    // The chosen test type: 1 pinyin, 2 translation, 3 mixed.
    int m_tutype = 3;

    round_rectangle* const rr_1;      // the frame round the slider
    control_progressbar* const htb_1; // the difficulty, 1 to 5
    platform::StaticText* const st_1; // the difficulty as a number
    platform::StaticText* const st_2;
    control_button* const uo_1; // starts a round
    platform::PictureControl* const p_log;
    QComboBox* const ddplb_1;     // the test type
    control_picbutton* const p_1; // back to the study page
    control_checkbox* const uo_2; // pinyin hint
    control_checkbox* const uo_3; // game sounds

  protected:
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    void start_round();
    void back();
};

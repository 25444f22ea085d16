#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_picbutton.h"
#include "client/sidepanel/control_studytree_sidepage.h"
#include "platform/core/timing.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/static_text.h"

// The lesson exercise's page on the study side panel: a clock of the time
// spent since the page was shown or the exercise restarted, a button that
// tells the exercise page answering is finished (and stops the clock), one
// that starts the exercise over, and the way back to the study page. The
// buttons reach the exercise only while its window is open.
class control_studytree_exercise : public control_studytree_sidepage {
    Q_OBJECT
  public:
    explicit control_studytree_exercise(QWidget* parent);

    void languagechanged() override;
    void interfacechanged() override;
    // Sets the clock to 00:00:00 and starts it. 1.
    int of_starttime();
    // Stops the clock; the time shown stays. 1.
    int of_stoptime();
    // Showing the page starts the clock, hiding it stops it.
    void setVisible(bool visible) override;

    // The seconds the clock shows.
    int m_jishiqi = 0;

    platform::PictureControl* const p_log;
    platform::PictureControl* const p_2; // the clock's icon
    platform::StaticText* const st_1;    // the time
    control_button* const uo_1;          // answering finished
    control_button* const uo_2;          // start again
    control_picbutton* const p_1;        // back to the study page
    platform::Timing* const timing_1;

  protected:
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    void confirm();
    void restart();
    void tick();
    void show_time();
};

// Seconds as "hh:mm:ss"; the hours go on past 23.
QString elapsed_time_text(int seconds);

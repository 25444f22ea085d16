#pragma once

#include "client/controls/control_interface.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/wordgame/uo_game.h"
#include "platform/widgets/window.h"

#include <optional>

// The word game's window inside the study client window: the game board in
// a skinned frame. While it is open the side panel shows the game's page and
// the tools bar is hidden; closing gives both back.
class wf_nwgame : public platform::Window {
    Q_OBJECT
  public:
    wf_nwgame();

    // The frame's skin; the board keeps the pictures it was built with.
    void interfacechanged();
    // The board's texts.
    void languagechanged();

    control_interface* const uo_2; // the frame
    uo_game* const uo_1;           // the board, in front of the frame

  protected:
    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::optional<study_tools_hidden> m_tools_hidden;
};

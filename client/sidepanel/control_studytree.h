#pragma once

#include "client/controls/control_interface.h"
#include "client/sidepanel/control_studyflash.h"
#include "client/sidepanel/control_studytree_client.h"
#include "client/sidepanel/control_studytree_exercise.h"
#include "client/sidepanel/control_studytree_followread.h"
#include "client/sidepanel/control_studytree_fullread.h"
#include "client/sidepanel/control_studytree_nwgame.h"
#include "client/sidepanel/control_studytree_partact.h"
#include "client/sidepanel/control_studytree_stens.h"
#include "client/sidepanel/control_studytree_syntax.h"
#include "platform/widgets/control.h"

// The study window's left side panel: the animation player page at the top,
// and below it a skinned frame in which one mode page shows at a time, the
// study page by default or the side page of the open exercise window. Each
// exercise window switches the panel to its page when it opens and back when
// it closes; the panel never switches by itself.
class control_studytree : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree(QWidget* parent);

    // Shows the mode page of `toolsname`, compared exactly: an exercise's
    // page after putting it back to its start, the study page for "" and
    // "study". 1, or 0 for a name of no page, with nothing changed.
    int setcurtools(const QString& toolsname);
    // Lays the player page, the frame and the shown page out for the size.
    void of_resize();
    void interfacechanged();
    void languagechanged();

    // In the order of creation.
    control_studytree_exercise* const uo_exercise;
    control_studytree_syntax* const uo_syntax;
    control_studytree_stens* const uo_stens;
    control_studytree_partact* const uo_partact;
    control_studytree_followread* const uo_followread;
    control_studytree_nwgame* const uo_nwgame;
    control_studytree_fullread* const uo_fullread;
    control_studytree_client* const uo_study;
    control_studyflash* const uo_flash;
    control_interface* const uo_1; // the frame around the shown page

    platform::Control* uo_curshowobject = nullptr;
    int m_tx = 30;
    int m_ty = 0;
    int m_th = 0;
    int m_tw = 0;

  protected:
    void mouse_move_message(const platform::MouseMessage&) override;
    void size_message() override { of_resize(); }
};

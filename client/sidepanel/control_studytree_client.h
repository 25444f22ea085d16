#pragma once

#include "client/sidepanel/control_studytree_tool_a.h"
#include "client/sidepanel/control_studytree_tool_b.h"
#include "client/sidepanel/control_studytree_tool_c.h"
#include "client/sidepanel/control_studytree_tool_d.h"
#include "client/sidepanel/control_studytree_tool_serach.h"
#include "platform/widgets/control.h"

// The study page, the side panel's default page: five collapsible tool
// groups linked into one chain, from the top study modes, testing, content
// display, small tools and dictionary search. Testing and small tools start
// collapsed. The page only links the groups and passes language and skin
// changes on; the panel places and sizes it.
class control_studytree_client : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_client(QWidget* parent);

    void languagechanged();
    void interfacechanged();

    // In the order of creation.
    control_studytree_tool_serach* const uo_5; // dictionary search
    control_studytree_tool_d* const uo_4;      // testing
    control_studytree_tool_c* const uo_3;      // small tools
    control_studytree_tool_b* const uo_2;      // content display
    control_studytree_tool_a* const uo_1;      // study modes

  protected:
    void mouse_move_message(const platform::MouseMessage&) override;
};

#pragma once

#include "client/controls/control_button2state.h"
#include "platform/core/timing.h"
#include "platform/widgets/control.h"

// A collapsible tool group of the study page: a title button over a content
// area. A click on the title collapses the group to the title's strip or
// opens it again, in steps of a 0.01-second timing. Groups are linked into a
// chain from top to bottom; whenever a group's height changes, the groups
// below it move so that the gaps between them stay as they were when linked.
class control_studytree_tool : public platform::Control {
    Q_OBJECT
  public:
    // What a group presets on its title button.
    struct title_presets {
        QString caption = control_button_variables{}.button_text;
        QString icon;
    };

    // `placed` is where the holder puts the group, its height the full one;
    // `expanding` false presets the group collapsed.
    control_studytree_tool(QWidget* parent, const UnitRect& placed, bool expanding,
                           title_presets title);

    // The runtime's construction, which the holder raises once the group is
    // placed and linked: the group takes its colour and its full height, and
    // a group preset collapsed shrinks to its strip, moving the groups below.
    virtual void constructor();

    // Links `rchild` below this group at the gap that lies between them now,
    // and lines the chain up; 1.
    int setchild(control_studytree_tool* rchild);
    // Moves the group to y `my` and the groups below it after it.
    void movey(int my);
    // Starts opening (true) or collapsing (false); 0 when the group is
    // already in, or moving to, that state, else 1.
    int setexpanding(bool isok);
    // Sets the group's captions from the language file.
    virtual void languagechanged() {}

    control_button2state* const uo_1; // the title
    platform::Timing* const timing_1; // steps the animation

    control_studytree_tool* m_next = nullptr;
    bool m_isexpanding = true;
    int m_height = 0;
    int m_smallheight = 90;
    int m_spacey = 0;

  protected:
    // A button of the group's content, named `name`, with the hand pointer.
    control_button* add_button(const char* name, const UnitRect& place,
                               control_button_variables presets);

    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    void timing_1_timer();
};

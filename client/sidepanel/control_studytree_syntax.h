#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/sidepanel/control_studytree_sidepage.h"
#include "platform/widgets/picture_control.h"

class QTreeWidget;
class QTreeWidgetItem;

// The syntax exercise's page on the study side panel: the tree of the
// lesson's patterns and example items, which the syntax window fills and
// in which a choice scrolls the page to the item; a switch that labels the
// tree by the translations; the button that opens the learner's notebook;
// and the way back to the study page.
class control_studytree_syntax : public control_studytree_sidepage {
    Q_OBJECT
  public:
    explicit control_studytree_syntax(QWidget* parent);

    // Hands the tree to the open syntax window and shows its switch.
    void of_reset() override;
    void languagechanged() override;
    void interfacechanged() override;
    // Lays the controls out for the page's size.
    void of_resize();

    platform::PictureControl* const p_log;
    QTreeWidget* const tv_1;
    control_checkbox* const uo_2; // labels by translation
    control_button* const uo_1;   // the notebook
    control_picbutton* const p_1; // back to the study page

  protected:
    void size_message() override { of_resize(); }
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    void selectionchanged(QTreeWidgetItem* current);
    void switch_clicked();
};

#pragma once

#include "platform/widgets/control.h"

class QTreeWidget;
class QTreeWidgetItem;
class control_button;
class pop_menu;
namespace platform {
class PictureControl;
}

// The main window's local-lessons page: the learner's lesson tree (the
// root, the material classes, their materials and the lessons, present or
// missing) with the Study and Refresh buttons on a strip below it.
class control_locallessons : public platform::Control {
    Q_OBJECT
  public:
    explicit control_locallessons(QWidget* parent);

    // Builds the tree anew from the current user's list files; 1. Asked for
    // while a deletion waits for the learner, it runs once that is done.
    int initializtion_locallessons();
    int retrievelist();
    // Deletes what the selected item stands for: -1 for the root, 0 when
    // the learner said No or the lesson is open for study, 1 otherwise.
    int deletecurrentitem();
    // Opens the selected lesson, or offers a missing one for download: -1
    // for the root, else 1.
    int opencurrent_item();
    // Opens a further information window for the selected material: -1 for
    // the root, else 1.
    int viewcurrent_itemproperty();
    void languagechanged();
    void interfacechanged();

    // How often the tree was built, so a rebuild can be seen.
    int builds() const { return m_builds; }

    QTreeWidget* const tv_1;
    platform::PictureControl* const p_bottom;
    control_button* const cb_study;
    control_button* const cb_refresh;
    pop_menu* const mpopmenu;

  protected:
    void size_message() override;
    void mouse_move_message(const platform::MouseMessage& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int selected_item_refusal() const;
    void rightclicked(const QPoint& at);
    void itemexpanded(QTreeWidgetItem* item);
    void itemcollapsed(QTreeWidgetItem* item);

    int m_builds = 0;
    bool m_deleting = false;
    bool m_rebuild_waiting = false;
    bool m_f5_held = false;
};

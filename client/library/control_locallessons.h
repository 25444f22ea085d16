#pragma once

#include "platform/control.h"

class QTreeWidget;
class control_button;
namespace platform {
class PictureControl;
}

// The main window's local-lessons page: the learner's lesson tree with the
// Study and Refresh buttons on a strip below it. For now the tree stays
// empty; the lesson library fills it.
class control_locallessons : public platform::Control {
    Q_OBJECT
  public:
    explicit control_locallessons(QWidget* parent);

    // Each returns 1; with no lessons listed there is nothing to act on.
    int initializtion_locallessons();
    int viewcurrent_itemproperty();
    int opencurrent_item();
    int deletecurrentitem();
    void languagechanged();
    void interfacechanged();

    // How often the tree was built, so a rebuild can be seen.
    int builds() const { return m_builds; }

    QTreeWidget* const tv_1;
    platform::PictureControl* const p_bottom;
    control_button* const cb_study;
    control_button* const cb_refresh;

  protected:
    void size_message() override;

  private:
    int m_builds = 0;
};

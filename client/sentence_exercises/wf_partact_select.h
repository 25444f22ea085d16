#pragma once

#include "client/sentence_exercises/sentence_list.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/window.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <vector>

// The role chooser of role play: a small window of its own listing the
// lesson's roles by name in file order, with the picture of the role under
// the selection. Select makes the selected role the learner's in the
// role-play window while that is open, also during a run, and closes;
// Cancel closes. It lives apart from the role-play window and stays open
// when that closes.
class wf_partact_select : public platform::Window {
    Q_OBJECT
  public:
    wf_partact_select();

    // Lists the roles of the lesson in `m_lessondir` (ending in "/"),
    // replacing the list; no role is selected. 1.
    int setlessondir(const QString& m_lessondir);
    void languagechanged();

    QString m_curlessondir;
    std::vector<lesson_role> dw_1;

    QListWidget* const lb_1;             // the roles
    QGroupBox* const gb_1;               // the frame of the picture
    platform::PictureControl* const p_1; // the selected role
    QPushButton* const cb_1;             // Select
    QPushButton* const cb_2;             // Cancel

  protected:
    void open() override;

  private:
    void selectionchanged(int index);
    void select();
};

#pragma once

#include "client/study/control_studytree_followread.h"

// Role play's page on the study side panel: the look and switches of follow
// read's page, driving the role-play window.
class control_studytree_partact : public control_studytree_followread {
    Q_OBJECT
  public:
    explicit control_studytree_partact(QWidget* parent);

    void languagechanged() override;
};

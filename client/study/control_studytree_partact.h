#pragma once

#include "client/study/control_studytree_sidepage.h"

// The side page of the role play exercise.
class control_studytree_partact : public control_studytree_sidepage {
  public:
    using control_studytree_sidepage::control_studytree_sidepage;
};

#pragma once

#include "client/study/control_studytree_sidepage.h"

// The side page of the single-sentence repeat exercise.
class control_studytree_stens : public control_studytree_sidepage {
  public:
    using control_studytree_sidepage::control_studytree_sidepage;
};

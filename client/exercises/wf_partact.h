#pragma once

#include "client/exercises/exercise_standin.h"

// The role-play window, for now a stand-in.
class wf_partact : public exercise_standin {
    Q_OBJECT
  public:
    wf_partact()
        : exercise_standin(QStringLiteral("wf_partact"), QStringLiteral("partact"), true) {}
    using exercise_standin::setlessondir;
};

#pragma once

#include "client/exercises/exercise_standin.h"

// The sentence window, for now a stand-in.
class wf_stens : public exercise_standin {
    Q_OBJECT
  public:
    wf_stens() : exercise_standin(QStringLiteral("wf_stens"), QStringLiteral("stens"), false) {}
    using exercise_standin::setlessondir;
};

#pragma once

#include "client/exercises/exercise_standin.h"

// The lesson exercise window, for now a stand-in.
class wf_exercise : public exercise_standin {
    Q_OBJECT
  public:
    wf_exercise()
        : exercise_standin(QStringLiteral("wf_exercise"), QStringLiteral("exercise"), true) {}
    using exercise_standin::setlessondir;
};

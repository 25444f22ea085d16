#pragma once

#include "client/exercises/exercise_standin.h"

// The full-read window, for now a stand-in.
class wf_fullread : public exercise_standin {
    Q_OBJECT
  public:
    wf_fullread()
        : exercise_standin(QStringLiteral("wf_fullread"), QStringLiteral("fullread"), false) {}
    using exercise_standin::setlessondir;
};

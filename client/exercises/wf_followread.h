#pragma once

#include "client/exercises/exercise_standin.h"

// The follow-read window, for now a stand-in.
class wf_followread : public exercise_standin {
    Q_OBJECT
  public:
    wf_followread()
        : exercise_standin(QStringLiteral("wf_followread"), QStringLiteral("followread"), true) {}
    using exercise_standin::setlessondir;
};

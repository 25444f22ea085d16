#pragma once

#include "client/exercises/exercise_standin.h"

// The syntax window, for now a stand-in.
class wf_syntax : public exercise_standin {
    Q_OBJECT
  public:
    wf_syntax() : exercise_standin(QStringLiteral("wf_syntax"), QStringLiteral("syntax"), false) {}
    using exercise_standin::setlessondir;
};

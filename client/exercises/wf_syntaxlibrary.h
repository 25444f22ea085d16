#pragma once

#include "client/standin/standin_window.h"

// The learner's syntax notebook, for now a stand-in that records its calls.
class wf_syntaxlibrary : public standin_window {
    Q_OBJECT
  public:
    wf_syntaxlibrary() : standin_window(QStringLiteral("wf_syntaxlibrary")) {}
};

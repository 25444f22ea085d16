#pragma once

#include "platform/window.h"

// The learner's syntax notebook window, for now the least window that the
// study page's small tools open over the study window, until the notebook
// itself is built.
class wf_syntaxlibrary : public platform::Window {
  public:
    explicit wf_syntaxlibrary(QWidget* parent = nullptr) : platform::Window(parent) {
        setObjectName(QStringLiteral("wf_syntaxlibrary"));
    }
};

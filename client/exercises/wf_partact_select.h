#pragma once

#include "client/standin/standin_window.h"

// The role chooser of role play, for now a stand-in.
class wf_partact_select : public standin_window {
    Q_OBJECT
  public:
    wf_partact_select() : standin_window(QStringLiteral("wf_partact_select")) {}
    void languagechanged() { record(QStringLiteral("languagechanged")); }
};

#pragma once

#include "client/standin/standin_window.h"

// The writing pad, for now a stand-in that records its calls.
class w_write : public standin_window {
    Q_OBJECT
  public:
    w_write() : standin_window(QStringLiteral("w_write")) {}
    void languagechanged() { record(QStringLiteral("languagechanged")); }
};

#pragma once

#include "client/standin/standin_window.h"

// The full-size animation window, for now a stand-in that records its calls.
class wsdy_flash : public standin_window {
    Q_OBJECT
  public:
    wsdy_flash() : standin_window(QStringLiteral("wsdy_flash")) {}
    // Plays the animation file; 1.
    int play(const QString& m_filename) {
        record(QStringLiteral("play ") + m_filename);
        return 1;
    }
    void languagechanged() { record(QStringLiteral("languagechanged")); }
};

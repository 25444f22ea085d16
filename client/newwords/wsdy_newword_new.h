#pragma once

#include "client/standin/standin_window.h"

// The new-words book window, for now a stand-in that records its calls.
class wsdy_newword_new : public standin_window {
    Q_OBJECT
  public:
    wsdy_newword_new() : standin_window(QStringLiteral("wsdy_newword_new")) {}
    // Opens the lesson's new-words page at the word; 1.
    int setlessondir(const QString& m_lessondir, const QString& m_wordid) {
        record(QStringLiteral("setlessondir ") + m_lessondir + u' ' + m_wordid);
        return 1;
    }
};

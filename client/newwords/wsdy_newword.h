#pragma once

#include "client/standin/standin_window.h"

// The new-words card window, for now a stand-in that records its calls.
class wsdy_newword : public standin_window {
    Q_OBJECT
  public:
    wsdy_newword() : standin_window(QStringLiteral("wsdy_newword")) {}
    // Shows the card of the word from the lesson's new-words list; 1.
    int setinfo(const QString& m_lessondir, const QString& m_curword) {
        record(QStringLiteral("setinfo ") + m_lessondir + u' ' + m_curword);
        return 1;
    }
};

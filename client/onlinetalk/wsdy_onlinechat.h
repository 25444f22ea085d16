#pragma once

#include "client/standin/standin_window.h"

// The online talk window, for now a stand-in that records its calls.
class wsdy_onlinechat : public standin_window {
    Q_OBJECT
  public:
    wsdy_onlinechat() : standin_window(QStringLiteral("wsdy_onlinechat")) {}
    // Loads the service's talk page of the lesson; 1.
    int setlessondir(const QString& m_lessondir, const QString& m_lessonid) {
        record(QStringLiteral("setlessondir ") + m_lessondir + u' ' + m_lessonid);
        return 1;
    }
};

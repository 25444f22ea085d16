#pragma once

#include "client/exercises/exercise_standin.h"

#include <QStringList>

// The word game's board, for now a stand-in that records its calls.
class uo_game : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // Loads the lesson's new words into the game; 1.
    int initialize(const QString& m_dirpath) {
        m_calls << QStringLiteral("initialize ") + m_dirpath;
        return 1;
    }
    void languagechanged() { m_calls << QStringLiteral("languagechanged"); }
    QStringList m_calls;
};

// The word game window, for now a stand-in.
class wf_nwgame : public exercise_standin {
    Q_OBJECT
  public:
    wf_nwgame()
        : exercise_standin(QStringLiteral("wf_nwgame"), QStringLiteral("nwordgame"), true),
          uo_1(new uo_game(this)) {}
    uo_game* const uo_1;
};

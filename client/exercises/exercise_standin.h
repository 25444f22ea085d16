#pragma once

#include "client/standin/standin_window.h"

// What the exercise windows share while they are stand-ins:
// each is a child window of the study client window, created hidden. Opened,
// it switches the side panel to its page and, when its mode needs the room,
// hides the tools bar, saving whether it was shown; closing switches the
// panel back and gives the bar its saved visibility. It records its calls.
class exercise_standin : public standin_window {
  public:
    exercise_standin(const QString& name, const QString& mode, bool hides_tools);

    void languagechanged() { record(QStringLiteral("languagechanged")); }
    void interfacechanged() { record(QStringLiteral("interfacechanged")); }

    bool m_studytemptoolvisible = false;

  protected:
    int setlessondir(const QString& m_lessondir) {
        record(QStringLiteral("setlessondir ") + m_lessondir);
        return 1;
    }
    bool opens_visible() const override { return false; }
    void open() override;
    bool closequery() override;

  private:
    const QString mode_;
    const bool hides_tools_;
};

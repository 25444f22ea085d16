#pragma once

#include "platform/window.h"

// The study window, as far as the main window and the lesson library need
// it: it opens and closes through its own close handling and knows which
// lesson it shows. The study issue builds its contents.
class w_study : public platform::Window {
    Q_OBJECT
  public:
    w_study();
    Q_INVOKABLE void languagechanged();

    // Takes the lesson to show; 1.
    int setcurrentlesson(const QString& lessonid, const QString& lessonname);
    // The lesson shown, empty before one is set.
    QString getcurrentlessonid() const { return m_currentlessonsid; }

  protected:
    void open() override;

  private:
    QString m_currentlessonsid;
};

#pragma once

#include "platform/window.h"

class control_studytree;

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

    // Opens the exercise window of a study mode; its result.
    int action_functions(const QString& ftype);
    // Sends a display switch to the lesson page; 1.
    int setcontentstate(const QString& strtype, const QString& strstate);
    int of_open_onlinechat();

    control_studytree* const uo_left;

  protected:
    void open() override;

  private:
    QString m_currentlessonsid;
};

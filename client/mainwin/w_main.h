#pragma once

#include "platform/window.h"

class QLabel;

// The main window, as far as the login needs it: it opens after a successful
// login and shows who is logged in and how.
class w_main : public platform::Window {
    Q_OBJECT
  public:
    w_main();
    Q_INVOKABLE void languagechanged();
    // With the empty text, shows the login state and the current user.
    int setstate(const QString& txt);
    QString statetext() const;

  protected:
    void open() override;

  private:
    QLabel* st_state;
};

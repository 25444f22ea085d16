#pragma once

#include "platform/window.h"

// The study window, as far as the main window needs it: it opens and closes
// through its own close handling. The study issue builds its contents.
class w_study : public platform::Window {
    Q_OBJECT
  public:
    w_study();
    Q_INVOKABLE void languagechanged();

  protected:
    void open() override;
};

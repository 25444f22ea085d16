#pragma once

#include "platform/window.h"

// The options window, as far as the main menu needs it: it opens with its
// title. The options issue builds its pages.
class w_option : public platform::Window {
    Q_OBJECT
  public:
    w_option();
    Q_INVOKABLE void languagechanged();

  protected:
    void open() override { languagechanged(); }
};

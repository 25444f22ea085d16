#pragma once

#include "window.h"

// The login window. For now it shows itself, titled from the language file,
// at its saved position; the login form comes with the login subsystem.
class w_login : public platform::Window {
    Q_OBJECT
  public:
    w_login();
    void languagechanged();

  protected:
    void open() override;
    bool closequery() override;
};

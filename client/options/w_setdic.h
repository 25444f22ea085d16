#pragma once

#include "platform/widgets/window.h"

class QPushButton;
class marked_list;

// The dictionary settings: the dictionary folder's maindic files in the
// order the folder lists them, each shown as "Chinese to" and its language,
// the one in use marked. OK makes the marked file the dictionary (stored
// for the next start, and read again at once by an open study window's
// text tools); Close changes nothing. The window is dragged by its upper
// strip as well as by its title bar. Its texts are fixed.
class w_setdic : public platform::Window {
    Q_OBJECT
  public:
    w_setdic();

    marked_list* dw_1; // the dictionaries
    QPushButton* cb_1; // OK
    QPushButton* cb_2; // Close

  protected:
    void open() override;
    void mousedown(const platform::MouseMessage& message) override;

  private:
    void fill_list();
    void ok();
};

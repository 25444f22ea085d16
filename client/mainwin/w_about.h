#pragma once

#include "platform/widgets/window.h"

class QFrame;
class QPushButton;
class uo_line;
namespace platform {
class PictureControl;
class StaticText;
} // namespace platform

// The about window: the product's logo, name and version and the maker's
// notice, in fixed English texts, above an OK button. It is modal: while it
// is open the program's other windows take no input.
class w_about : public platform::Window {
    Q_OBJECT
  public:
    w_about();

    // Created bottom-up: the sunken panel behind the logo first.
    QFrame* const dw_1;
    QPushButton* const cb_1;
    platform::StaticText* const st_1;
    platform::StaticText* const st_2;
    platform::StaticText* const st_3;
    platform::PictureControl* const p_1;
    uo_line* const uo_1;
};

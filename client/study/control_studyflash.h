#pragma once

#include "client/controls/control_interface.h"
#include "platform/control.h"

// The animation player page at the top of the side panel, for now its
// framed place alone: it plays nothing yet, and answers as the player does.
// The panel reads its visibility, y and height and sets its width; the page
// never changes its own size or visibility.
class control_studyflash : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studyflash(QWidget* parent);

    // 0 when the file does not exist, else 1.
    int moviefile(const QString& fname);
    // The stroke order of the text's first character; 1.
    int movieword(const QString& txt);
    void languagechanged() {}
    void interfacechanged();

    control_interface* const uo_1; // the frame

  protected:
    void size_message() override;
};

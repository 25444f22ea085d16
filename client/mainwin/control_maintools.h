#pragma once

#include "platform/widgets/control.h"

class control_picbutton;
class control_picdownbutton;
namespace platform {
class PictureControl;
}

// The main window's tab bar: four tabs, one for each page, that stay held
// while their page shows, the home page button at the right and a background
// picture. After an offline login only the local-lessons and small-tools
// tabs are there.
class control_maintools : public platform::Control {
    Q_OBJECT
  public:
    explicit control_maintools(QWidget* parent);

    void of_resize();
    // Holds the tab of "locallessons", "toolsbox" or "resdown" (any case);
    // any other name changes nothing. Returns 1.
    int setbuttonstate(const QString& strbutton);
    void languagechanged();
    void interfacechanged();

    // Created bottom-up: the background first, the home page button last.
    platform::PictureControl* const p_1;
    control_picdownbutton* const p_2; // local lessons
    control_picdownbutton* const p_3; // small-tools box
    control_picdownbutton* const p_4; // lesson download
    control_picdownbutton* const p_6; // recommended resources
    control_picbutton* const p_bbs;   // home page

  signals:
    // A tab was released; the main window shows its page.
    void pagechosen(const QString& page);

  protected:
    void size_message() override { of_resize(); }
    void mouse_move_message(const platform::MouseMessage&) override;

  private:
    control_picdownbutton* tab(const QString& picture, int x, const QString& page);
};

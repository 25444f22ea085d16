#pragma once

#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "platform/control.h"

// The side panel of the study window, for now the least that the study
// window reaches in it: the study page's groups with their buttons and
// check boxes, the animation player page and the page switch. The side
// panel issue builds its pages, layout and animation.

// The study modes group: full read, follow read, role play, sentences and
// syntax patterns.
class control_studytree_tool_a : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_tool_a(QWidget* parent);
    control_button* const uo_2;
    control_button* const uo_3;
    control_button* const uo_4;
    control_button* const uo_5;
    control_button* const uo_6;
};

// The content display group: the page's display switches.
class control_studytree_tool_b : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_tool_b(QWidget* parent);
    control_checkbox* const uo_2;
    control_checkbox* const uo_4;
    control_checkbox* const uo_5;
    control_checkbox* const uo_6;
    control_checkbox* const uo_7;
};

// The small tools group: writing pad, syntax notebook, online talk.
class control_studytree_tool_c : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_tool_c(QWidget* parent);
    control_button* const uo_2;
    control_button* const uo_4;
    control_button* const uo_5;
};

// The testing group: lesson exercise and word game.
class control_studytree_tool_d : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_tool_d(QWidget* parent);
    control_button* const uo_2;
    control_button* const uo_3;
};

// The study page: the panel's default page with its groups.
class control_studytree_client : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree_client(QWidget* parent);
    control_studytree_tool_a* const uo_1;
    control_studytree_tool_b* const uo_2;
    control_studytree_tool_c* const uo_3;
    control_studytree_tool_d* const uo_4;
};

// The animation player page at the panel's top.
class control_studyflash : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studyflash(QWidget* parent);
    // 0 when the file does not exist, else plays it and 1.
    int moviefile(const QString& fname);
    // Plays the stroke order of the text's first character; 1.
    int movieword(const QString& txt);
    void languagechanged() {}
    void interfacechanged() {}
};

class control_studytree : public platform::Control {
    Q_OBJECT
  public:
    explicit control_studytree(QWidget* parent);

    // Shows the mode page named; 1, or 0 for a name it does not know.
    int setcurtools(const QString& toolsname);
    void languagechanged() {}
    void interfacechanged() {}

    control_studytree_client* const uo_study;
    control_studyflash* const uo_flash;
};

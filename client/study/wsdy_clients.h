#pragma once

#include "platform/widgets/window.h"

class control_studyweb;
class uo_temp_tool;
namespace platform {
class StaticText;
}

// The study client window: the child of the study window right of the side
// panel. It stacks the lesson page view, a splitter the learner drags and
// the text tools bar, and hosts the exercise windows of the study modes over
// the page, one global instance each, keeping them all the page's size.
class wsdy_clients : public platform::Window {
    Q_OBJECT
  public:
    explicit wsdy_clients(QWidget* parent = nullptr);

    // Opens the exercise window of the study mode (any letter case), or
    // brings the open one to the top; 1, or 0 for a text that names no mode.
    int open_window(const QString& ftype, const QString& m_lesdir);
    // Lays the page, splitter, tools bar and open exercise windows out;
    // `isauto` false after the learner released the splitter. 1.
    int of_resize(bool isauto);
    void languagachanged();
    void interfacechanged();

    control_studyweb* const uo_web;
    platform::StaticText* const st_mov;
    uo_temp_tool* const uo_1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void st_mov_mdown();
    void st_mov_mmove(const platform::MouseMessage& message);
    void st_mov_mup();
};
